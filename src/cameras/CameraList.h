#pragma once

#include <vector>

#include "host/core/Ref.h"

namespace host {
class Camera;
class SceneObject;
}  // namespace host

// The switchable camera list that the chase camera and the alternate rig share in behaviour.
class CameraList final {
public:
    using Cameras = std::vector<host::Ref<host::Camera>>;

    // index ← next (wrapping to 0); every live camera of the list and its object's audio
    // listener off; then the chosen one and its listener on, if it is live. An empty or dead
    // entry leaves every camera off.
    static void switchNext(Cameras& cameras, int& index);
    // Appends cam unless it is listed already (a camera found on the tank and published as its
    // sight camera would else take two turns); none appends an empty slot.
    static void add(Cameras& cameras, host::Camera* cam);
    // Appends every camera on root and its active descendants, in hierarchy order.
    static void addAll(Cameras& cameras, host::SceneObject& root);
    // At least one entry is a live camera, enabled on an active object.
    static bool anyOn(const Cameras& cameras);

    CameraList() = delete;
};
