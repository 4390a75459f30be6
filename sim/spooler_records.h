#pragma once

// The spooler's information records, in their wide and their ANSI form. The arguments after the first ones are those
// of the spooler's own functions.

#include <list>
#include <type_traits>

#include "sim/queue.h"
#include "sim/record_writer.h"

namespace sim {

template <typename Char, typename Wide, typename Ansi>
using RecordFor = std::conditional_t<std::is_same_v<Char, wchar_t>, Wide, Ansi>;

// Fills in whichever of its fields the record of this level has.
template <typename Record>
void Describe(RecordWriter& writer, const Queue& queue) {
    Record record = {};
    if constexpr (requires { record.pPrinterName; }) writer.Text(record.pPrinterName, queue.name);
    if constexpr (requires { record.pServerName; }) writer.Text(record.pServerName, queue.server);
    if constexpr (requires { record.pPortName; }) writer.Text(record.pPortName, queue.port);
    if constexpr (requires { record.pDriverName; }) writer.Text(record.pDriverName, queue.driver.name);
    if constexpr (requires { record.Attributes; }) record.Attributes = queue.attributes;
    if constexpr (requires { record.Status; }) record.Status = queue.status;
    if constexpr (requires { record.cVersion; }) record.cVersion = queue.driver.version;
    if constexpr (requires { record.pName; }) writer.Text(record.pName, queue.driver.name);
    if constexpr (requires { record.pDataFile; }) writer.Text(record.pDataFile, queue.driver.dataFile);
    if constexpr (requires { record.pConfigFile; }) writer.Text(record.pConfigFile, queue.driver.configFile);
    if constexpr (requires { record.pHelpFile; }) writer.Text(record.pHelpFile, queue.driver.helpFile);
    writer.Add(record);
}

template <typename Record>
BOOL WriteRecord(const Queue* queue, BYTE* buffer, DWORD size, DWORD* needed) {
    if (!queue) return Fail(ERROR_INVALID_HANDLE);
    RecordWriter writer(buffer, size, sizeof(Record));
    Describe<Record>(writer, *queue);
    return writer.Finish(needed);
}

template <typename Char>
BOOL WritePrinterInfo(const Queue* queue, DWORD level, auto... rest) {
    switch (level) {
        case 2: return WriteRecord<RecordFor<Char, PRINTER_INFO_2W, PRINTER_INFO_2A>>(queue, rest...);
        case 4: return WriteRecord<RecordFor<Char, PRINTER_INFO_4W, PRINTER_INFO_4A>>(queue, rest...);
        case 5: return WriteRecord<RecordFor<Char, PRINTER_INFO_5W, PRINTER_INFO_5A>>(queue, rest...);
        default: return Fail(ERROR_INVALID_LEVEL);
    }
}

template <typename Char>
BOOL WriteDriverInfo(const Queue* queue, DWORD level, auto... rest) {
    switch (level) {
        case 1: return WriteRecord<RecordFor<Char, DRIVER_INFO_1W, DRIVER_INFO_1A>>(queue, rest...);
        case 2: return WriteRecord<RecordFor<Char, DRIVER_INFO_2W, DRIVER_INFO_2A>>(queue, rest...);
        case 3: return WriteRecord<RecordFor<Char, DRIVER_INFO_3W, DRIVER_INFO_3A>>(queue, rest...);
        default: return Fail(ERROR_INVALID_LEVEL);
    }
}

inline BOOL WriteLocalPrinters(std::list<Queue> queues, DWORD level, BYTE* buffer, DWORD size, DWORD* needed,
                               DWORD* count) {
    if (level != 2) return Fail(ERROR_INVALID_LEVEL);
    queues.remove_if([](const Queue& queue) { return !queue.server.empty(); });

    RecordWriter writer(buffer, size, queues.size() * sizeof(PRINTER_INFO_2A));
    for (const Queue& queue : queues) Describe<PRINTER_INFO_2A>(writer, queue);
    const BOOL fits = writer.Finish(needed);
    *count = fits ? static_cast<DWORD>(queues.size()) : 0;
    return fits;
}

template <typename Char>
BOOL WritePorts(std::list<Port> ports, std::wstring_view server, DWORD level, BYTE* buffer, DWORD size, DWORD* needed,
                DWORD* count) {
    using Record = RecordFor<Char, PORT_INFO_2W, PORT_INFO_2A>;
    if (level != 2) return Fail(ERROR_INVALID_LEVEL);
    ports.remove_if([&](const Port& port) { return port.server != server; });

    RecordWriter writer(buffer, size, ports.size() * sizeof(Record));
    for (const Port& port : ports) {
        Record record = {};
        writer.Text(record.pPortName, port.name);
        writer.Text(record.pMonitorName, port.monitor);
        writer.Text(record.pDescription, port.description);
        writer.Add(record);
    }
    const BOOL fits = writer.Finish(needed);
    *count = fits ? static_cast<DWORD>(ports.size()) : 0;
    return fits;
}

}  // namespace sim
