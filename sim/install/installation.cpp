/*
 * Builds a whole installation on top of the scratch machine and ships language modules into it.
 * The constructor writes the registry values and copies the files first, and only then opens the
 * printer by its queue's name and loads the product's DLL, since both need what was set up before.
 */
#include "sim/install/installation.h"

namespace sim {
namespace {

constexpr struct {
    const wchar_t* base;
    const wchar_t* extension;
} kModules[] = {{L"ABCurFG", L".dll"}, {L"ABClrFG", L".dll"}, {L"ABCsrFG", L".dll"},
                {L"ABCmhFG", L".chm"}, {L"ABCshFG", L".chm"}, {L"ABCihFG", L".chm"}};

}  // namespace

Installation::Installation() {
    const std::filesystem::path program = product / "zorzq.dll";
    PutProductText(HKEY_LOCAL_MACHINE, L"Path", program);
    PutProductText(HKEY_LOCAL_MACHINE, L"InstallID", L"first");

    queue.driver.dataFile = printerDrivers / "3" / "zordt01.dat";
    queue.driver.configFile = printerDrivers / "3" / "ABCDEFGH.DLL";
    Place(StandIn::Database, queue.driver.dataFile);
    Place(StandIn::Database, product / "ZORZQLQ01.DLL");
    Place(StandIn::Database, program);

    database.items = {{5, NumberBytes({145})},
                      {6, NumberBytes({140})},
                      {16, WideBytes(L"ABCmhFG.chm")},
                      {19, WideBytes(L"ABCurFG.dll")}};
    database.printerDataNames = {{404, WideBytes(L"DefaultLanguage")}, {406, WideBytes(L"SelectedLanguage")}};

    m_printer = zorsc::OpenPrinterByName(queue.name.c_str());
    m_source.reset(LoadLibraryW(program.c_str()));
}

void Installation::ShipDefault(StandIn language) const {
    for (const auto& module : kModules) Place(language, product / (std::wstring(module.base) + module.extension));
}

void Installation::Ship(StandIn language, const std::wstring& code) const {
    // The first character of the code ends the base name and the rest is the extension: L"1xy"
    // turns ABCurFG into ABCurFG1.xy. An empty code makes substr(1) throw.
    for (const auto& module : kModules)
        Place(language, product / (module.base + code.substr(0, 1) + L"." + code.substr(1)));
}

}  // namespace sim
