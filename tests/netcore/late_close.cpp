// Ends with an exchange half done, and leaves the close to a library that is detached after the network core.
// usage: late_close PATH-OF-zorzqu2.dll

#include "base/module.h"
#include "netcore/pu2.h"
#include "sim/net/network_printer.h"

using namespace zorsc::netcore;

void CloseAtDetach(HMODULE library, ZORPU2_HANDLE handle);

int main(int, char** argv) {
    const HMODULE library = LoadLibraryA(argv[1]);
    const auto take = [&]<typename Function>(Function* function, const char* name) {
        zorsc::BindEntryPoint(library, name, function);
        return function;
    };
#define CALL(function) take(static_cast<decltype(function)*>(nullptr), #function)

    sim::Printer printer;
    const sim::NetworkPrinter network(printer);
    const ZORPU2_HANDLE handle = CALL(pu2Open)();
    if (CALL(pu2SetIF)(handle, 1) == 0 && CALL(pu2SetIP)(handle, L"192.0.2.7") == 0 &&
        CALL(pu2SetUrl)(handle, L"/orvia/qv/command1/port1") == 0 && CALL(pu2Write)(handle, "c", 1, 1) == 0) {
        CloseAtDetach(library, handle);
    }
    ExitProcess(1);
}
