#pragma once

#include <windows.h>

namespace zorsc::cmdmng {

// What an ODRA packet is, by its operation and its service type. The numbers are those of PacketTypeTable.
enum class PacketType : DWORD {
    Unknown = 0,         // Not XML, or not in the table. Also what answers a request that has no response type.
    GetPrintStatus = 7,  // Printers report this status unasked, so the request need not be sent.
};

struct PacketTypeRow {
    constexpr PacketTypeRow(const char* name, const char* quotedService, DWORD number, DWORD responseNumber = 0)
        : operation(name),
          serviceType(quotedService),
          type(PacketType{number}),
          responseType(PacketType{responseNumber}) {}

    const char* operation;
    const char* serviceType;  // As the attribute is written.
    PacketType type;
    PacketType responseType;
};

inline constexpr char kPrint[] = "\"print\"";
inline constexpr char kMaintenance[] = "\"maintenance\"";
inline constexpr char kDevice[] = "\"device\"";

inline constexpr PacketTypeRow PacketTypeTable[] = {
    {"StartJob", kPrint, 1, 2},
    {"StartJobResponse", kPrint, 2},
    {"StartJob", kMaintenance, 26, 27},
    {"StartJobResponse", kMaintenance, 27},
    {"StartJob", kDevice, 43, 44},
    {"StartJobResponse", kDevice, 44},
    {"EndJob", kPrint, 3, 4},
    {"EndJob", kMaintenance, 28, 29},
    {"EndJob", kDevice, 45, 46},
    {"EndJobResponse", kPrint, 4},
    {"EndJobResponse", kMaintenance, 29},
    {"EndJobResponse", kDevice, 46},
    {"SetConfiguration", kPrint, 15, 16},
    {"SetConfigurationResponse", kPrint, 16},
    {"SetJobConfiguration", kPrint, 30, 31},
    {"SetJobConfigurationResponse", kPrint, 31},
    {"SetJobConfiguration", kMaintenance, 35, 36},
    {"SetJobConfigurationResponse", kMaintenance, 36},
    {"SetJobConfiguration", kDevice, 47, 48},
    {"SetJobConfigurationResponse", kDevice, 48},
    {"VendorCmd", kPrint, 5, 6},
    {"VendorCmdResponse", kPrint, 6},
    {"SendData", kPrint, 13, 14},
    {"SendDataResponse", kPrint, 14},
    {"GetStatus", kPrint, 7, 8},
    {"GetStatusResponse", kPrint, 8},
    {"GetStatus", kMaintenance, 33, 34},
    {"GetStatusResponse", kMaintenance, 34},
    {"GetStatus", kDevice, 11, 12},
    {"GetStatusResponse", kDevice, 12},
    {"PowerOff", kDevice, 9},
    {"GetCapability", kPrint, 18, 19},
    {"GetCapabilityResponse", kPrint, 19},
    {"GetCapability", kDevice, 22, 23},
    {"GetCapabilityResponse", kDevice, 23},
    {"PowerOn", kDevice, 10, 32},
    {"PowerOnResponse", kDevice, 32},
    {"TestPrint", kMaintenance, 37, 38},
    {"TestPrintResponse", kMaintenance, 38},
    {"RollerCleaning", kMaintenance, 39, 40},
    {"RollerCleaningResponse", kMaintenance, 40},
    {"Cleaning", kMaintenance, 41, 42},
    {"CleaningResponse", kMaintenance, 42},
    {"ApplicationData_Start", kPrint, 101},
    {"ApplicationData", kPrint, 102},
    {"ApplicationData_End", kPrint, 103},
};

}  // namespace zorsc::cmdmng
