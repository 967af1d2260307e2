#pragma once

#include "host/core/Transform.h"
#include "host/render/Terrain.h"

// Sets a vehicle on the demo's ground: its height there, and its nose and sides tilted with the
// slope under its footprint.
class DemoGround final {
public:
    static void place(host::Transform& body, const host::Terrain& terrain, float yaw,  // degrees
                      float length = 4.0f, float width = 2.2f);                        // m
};
