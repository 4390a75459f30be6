#include "sim/world/world.h"

namespace sim {

const RoadInfo& InfoOf(Road road) {
    return *std::ranges::find(kRoads, road, &RoadInfo::road);
}

World::World(Road road) {
    switch (road) {
        case Road::Pu1: break;
        case Road::Pu2: queue.port = spooler.AddPort(TcpIpPort(L"IP_127.0.0.1", queue.address)).name; break;
        case Road::Pu3: printer.SetDeviceId(printer.DeviceId() + "SOJ:KEMTu;"); break;
        case Road::Spooler: Share(); break;
    }
}

void World::Share() {
    queue.server = L"\\\\office";
    queue.name = queue.server + L"\\" + queue.name;
    queue.attributes |= PRINTER_ATTRIBUTE_NETWORK;
}

}  // namespace sim
