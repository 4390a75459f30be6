#include "sim/world/world.h"

#include "base/text.h"

namespace sim {
namespace {

constexpr DWORD kVersion4 = 4;
constexpr DWORD kUsbPortNumber = 1;

}  // namespace

const RoadInfo& InfoOf(Road road) {
    return *std::ranges::find(kRoads, road, &RoadInfo::road);
}

World::World(Road road) : m_networkCore(road == Road::Network ? LoadLibraryW(ShippedPu2Path().c_str()) : nullptr) {
    const auto any = [road](auto... roads) { return ((road == roads) || ...); };

    if (any(Road::Http, Road::Usb, Road::Bidi, Road::Wsd)) queue.driver.version = kVersion4;
    if (any(Road::Spooler, Road::Bidi)) Share();
    if (any(Road::Network, Road::Http)) network.emplace(printer);
    if (any(Road::Network, Road::Http, Road::Pu2)) queue.port = spooler.AddPort(TcpIpPort(L"IP_1", queue.address)).name;
    if (road == Road::Pu3) printer.SetDeviceId(printer.DeviceId() + "SOJ:KEMTu;");
    if (road == Road::Usb) usb.emplace(printer, kUsbPortNumber);
    if (road == Road::Wsd) queue.port = spooler.AddPort(WsdPort(L"WSD-1", wsd.emplace(printer).Endpoint())).name;

    if (road != Road::Network) return;
    m_redirection = SIM_WRAP(LoadLibraryW, [shipped = ShippedPu2Path()](auto next, const wchar_t* path) {
        return next(zorsc::FileNameOf(path) == L"zorzqu2.dll" ? shipped.c_str() : path);
    });
}

void World::Share() {
    queue.server = L"\\\\office";
    queue.name = queue.server + L"\\" + queue.name;
    queue.attributes |= PRINTER_ATTRIBUTE_NETWORK;
}

}  // namespace sim
