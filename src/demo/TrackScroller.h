#pragma once

#include <vector>

#include "host/core/Behaviour.h"
#include "host/core/Ref.h"
#include "host/render/MeshRenderer.h"

namespace host {
template <class T>
class Reflector;
}

// Makes a generated tank model look driven: from how far its object moved and turned since the
// last frame, each side's belt texture scrolls and its road wheels roll. Works with any mover
// (drivers, scripts, physics): it only watches the transform.
class TrackScroller final : public host::Behaviour {
public:
    float textureMetres = 1.0f;  // m of belt per texture repeat (the belt's u runs in metres)

    // Distance each belt has run, m (forward positive).
    float leftTravel() const { return left_.travel; }
    float rightTravel() const { return right_.travel; }

    static void reflect(host::Reflector<TrackScroller>& r);

    // Once, before the first update: finds the belts and wheels under the object.
    void OnStart() override;
    // After the movers' updates: scrolls and rolls by this frame's motion.
    void OnLateUpdate() override;

private:
    struct Side {
        host::Ref<host::MeshRenderer> belt;
        std::vector<host::Ref<host::Transform>> wheels;
        float wheelRadius = 0.3f;  // m
        float travel = 0.0f;       // m
    };
    void findParts();
    void run(Side& side, float distance);

    Side left_;
    Side right_;
    float halfTrack_ = 1.0f;  // m from the centre line to a belt
    host::Vec3 lastPosition_{0.0f};
    float lastYaw_ = 0.0f;  // degrees
};
