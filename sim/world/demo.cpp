// Runs the example against a simulated printer.   usage: demo ROAD

#include <cstdio>

#include "sim/world/world.h"

extern "C" int RunExample(int argc, wchar_t** argv);

int main(int argc, char** argv) {
    const auto* road = std::ranges::find(sim::kRoads, argc == 2 ? argv[1] : "", &sim::RoadInfo::name);
    if (road == std::end(sim::kRoads)) {
        std::puts("The roads to the printer are:");
        for (const sim::RoadInfo& known : sim::kRoads) {
            std::printf("    %-9s %s\n", known.name.data(), known.description.data());
        }
        return 2;
    }

    sim::World world(road->road);
    std::printf("Road %s: %s\n\n", road->name.data(), road->description.data());

    wchar_t program[] = L"maintenance";
    wchar_t* arguments[] = {program, world.queue.name.data(), nullptr};
    const int result = RunExample(std::size(arguments) - 1, arguments);

    std::printf("\nThe printer received:");
    for (const std::string& operation : world.printer.Operations()) std::printf(" %s", operation.c_str());
    std::puts("");
    return result;
}
