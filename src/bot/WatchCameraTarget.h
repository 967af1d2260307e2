#pragma once

#include "host/core/Behaviour.h"

namespace host {
template <class T>
class Reflector;
}

// Points the ChaseCamera on its object at the player's tank once the tank exists, so a battle
// (played or autoplayed) can be watched from behind the player.
class WatchCameraTarget final : public host::Behaviour {
public:
    // Fields in content files: none.
    static void reflect(host::Reflector<WatchCameraTarget>& r);

    // Every frame until bound: binds to the player's tank when there is one.
    void OnUpdate() override;
};
