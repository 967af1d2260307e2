// The level a device starts at, from its GPU's name and a measured fill time.
#include <gtest/gtest.h>

#include "host/render/DeviceQuality.h"

namespace host {
namespace {

TEST(DeviceQuality, RendererAndFillTimeChooseTheStartingLevel) {
    struct Case {
        const char* renderer;
        double fillMs;
        int level;
    };
    const Case cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", 0.3, 0},  // software: low however fast it measures
        {"Mali-T830", 2.0, 0},
        {"Mali-G52", 1.5, 2},
        {"Mali-G52", 6.0, 0},  // slower than its name says
        {"Adreno (TM) 610", 0.4, 4},
        {"Adreno (TM) 740", 1.0, 4},
        {"NVIDIA GeForce RTX 3060", 0.0, 4},  // no measurement: the name alone
        {"Some New GPU", 0.0, 2},
    };
    for (const Case& c : cases) EXPECT_EQ(DeviceQuality::choose(c.renderer, c.fillMs), c.level) << c.renderer;
}

}  // namespace
}  // namespace host
