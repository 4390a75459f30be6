#pragma once

#include <windows.h>

#include <filesystem>

#include "base/module.h"
#include "base/printer.h"
#include "sim/install/scratch_machine.h"
#include "sim/install/stand_ins.h"
#include "sim/spooler.h"

namespace sim {

// A scratch machine as the product's installer leaves it, before any user has started anything:
// - the product's key with Path and InstallID, and the product's folder with the printer database;
// - one printer, whose driver's data file is a printer database too and whose configuration file is ABCDEFGH.DLL;
// - a model with HTML Help that asks for modules of version 140, and has only the kinds "ur" and "mh".
class Installation : public ScratchMachine {
public:
    Installation();

    HANDLE Printer() const { return m_printer.get(); }

    // A module in the product's folder, beside which languages are shipped.
    HMODULE Source() const { return m_source.get(); }

    // Ship all six modules of a language: under their installed names, or under those that bear its code.
    void ShipDefault(StandIn language) const;
    void Ship(StandIn language, const std::wstring& code) const;

    const std::filesystem::path product = root / "Program Files";
    Spooler spooler;
    Queue& queue = spooler.Add({});
    PrinterDatabase database;

private:
    zorsc::UniquePrinter m_printer;
    zorsc::UniqueModule m_source;
};

}  // namespace sim
