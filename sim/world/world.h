#pragma once

#include <optional>
#include <string_view>

#include "sim/bidi.h"
#include "sim/net/network_printer.h"
#include "sim/portlibs/port_library.h"
#include "sim/printer.h"
#include "sim/program_folder.h"
#include "sim/spooler.h"
#include "sim/usb/usb_printer.h"
#include "sim/wsd/wsd_printer.h"

namespace sim {

// The ways from the library to a printer, as SCOpen_mnt takes them in SC_MODE_PREFER_MANAGER.
enum class Road { Network, Pu1, Pu2, Pu3, Spooler, Http, Usb, Bidi, Wsd };

struct RoadInfo {
    Road road;
    std::string_view name;
    std::string_view description;
};

inline constexpr RoadInfo kRoads[] = {
    {Road::Network, "network", "a network printer, through our own zorzqu2.dll and a real socket"},
    {Road::Pu1, "pu1", "a USB printer, through the scripted zorzqu1.dll"},
    {Road::Pu2, "pu2", "a network printer, through the scripted zorzqu2.dll"},
    {Road::Pu3, "pu3", "a USB printer that speaks KEMT, through the scripted zorzqu3.dll"},
    {Road::Spooler, "spooler", "a USB printer that a server shares, through the spooler"},
    {Road::Http, "http", "a version-4 network printer, through the command manager and a real socket"},
    {Road::Usb, "usb", "a version-4 USB printer, through the command manager and the USB device"},
    {Road::Bidi, "bidi", "a version-4 USB printer that a server shares, through the command manager"},
    {Road::Wsd, "wsd", "a version-4 WSD printer, through the command manager and WS-Print"},
};

const RoadInfo& InfoOf(Road road);

// A computer with one printer, installed so that the library takes the given road to it. For programs on the stage.
class World {
public:
    explicit World(Road road);

    // Makes the printer one that another computer shares.
    void Share();

private:
    // Comes first, since only a module that is loaded can be hooked.
    zorsc::UniqueModule m_networkCore;
    Hook m_redirection;

public:
    Printer printer;
    Pu1Library pu1{printer};
    SessionLibrary pu2{L"zorzqu2.dll", printer};
    SessionLibrary pu3{L"zorzqu3.dll", printer};
    Spooler spooler;
    Bidi bidi{spooler};
    Queue& queue = spooler.Add({.printer = &printer, .address = L"127.0.0.1"});

    // Each is there on the roads that lead to it.
    std::optional<NetworkPrinter> network;
    std::optional<UsbPrinter> usb;
    std::optional<WsdPrinter> wsd;
};

}  // namespace sim
