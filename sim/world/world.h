#pragma once

#include <optional>
#include <string_view>

#include "sim/bidi.h"
#include "sim/portlibs/port_library.h"
#include "sim/printer.h"
#include "sim/spooler.h"

namespace sim {

// The ways from the library to a printer, as SCOpen_mnt takes them in SC_MODE_PREFER_MANAGER.
enum class Road { Pu1, Pu2, Pu3, Spooler };

struct RoadInfo {
    Road road;
    std::string_view name;
    std::string_view description;
};

inline constexpr RoadInfo kRoads[] = {
    {Road::Pu1, "pu1", "a USB printer, through the scripted zorzqu1.dll"},
    {Road::Pu2, "pu2", "a network printer, through the scripted zorzqu2.dll"},
    {Road::Pu3, "pu3", "a USB printer that speaks KEMT, through the scripted zorzqu3.dll"},
    {Road::Spooler, "spooler", "a USB printer that a server shares, through the spooler"},
};

const RoadInfo& InfoOf(Road road);

// A computer with one printer, installed so that the library takes the given road to it. For programs on the stage.
struct World {
    explicit World(Road road);

    Printer printer;
    Pu1Library pu1{printer};
    SessionLibrary pu2{L"zorzqu2.dll", printer};
    SessionLibrary pu3{L"zorzqu3.dll", printer};
    Spooler spooler;
    Bidi bidi{spooler};
    Queue& queue = spooler.Add({.printer = &printer, .address = L"127.0.0.1"});

    // Makes the printer one that another computer shares.
    void Share();
};

}  // namespace sim
