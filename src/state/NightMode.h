#pragma once

#include "host/core/Service.h"

namespace host {
class World;
}

// A world's night flag: raised by the battle state's AutoNight, read by whoever dresses the
// world for the night (the spawners' tank materials). A new scene starts by day.
class NightMode final : public host::Service {
public:
    bool night = false;

    // The world's flag, added on first use.
    static NightMode& of(host::World& world);

    void OnSceneLoaded() override { night = false; }
};
