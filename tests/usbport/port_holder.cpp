// Holds the port USB077: says "!" once it has it, and closes it when its input ends. Then it says "." and waits to be
// killed, so that a free port cannot be put down to its exit.

#include <cstdio>

#include "sim/clock.h"
#include "sim/usb/usb_printer.h"
#include "usbport/usb_port.h"

int main() {
    using namespace zorsc::usbport;
    constexpr DWORD kLongestLife = 60'000;

    const auto say = [](char word) {
        std::putchar(word);
        std::fflush(stdout);
    };
    sim::Printer printer;
    const sim::UsbPrinter usb(printer, 77);
    UniqueUsbPort port(UsbPort_OpenByPortName("USB077", kOpenSkipDriverCheck));
    if (!port) return 1;
    say('!');
    std::getchar();
    port.reset();
    say('.');
    sim::Pause(kLongestLife);
}
