#pragma once

#include "host/core/Behaviour.h"

namespace host {
template <class T>
class Reflector;
}

// The end of the battlefield: a tank that has left it anyway (pushed over the edge wall, fallen
// through the ground) is destroyed as if shot, so a battle can never wait forever on a tank that
// will not come back.
class BattlefieldBounds final : public host::Behaviour {
public:
    float halfSize = 150.0f;  // m from the centre to each edge, on x and z
    float margin = 10.0f;     // m past the edge before a tank counts as gone
    float floor = -30.0f;     // m; a tank below this height has fallen off

    static constexpr float kCheckPeriod = 1.0f;  // s between checks

    // Fields in content files: halfSize, margin, floor.
    static void reflect(host::Reflector<BattlefieldBounds>& r);
    const host::MethodTable& methods() const override;

    // Destroys every tank outside the battlefield (a timed call, every second).
    void CheckBounds();

    // Before the first frame: starts the checks.
    void OnStart() override;
};
