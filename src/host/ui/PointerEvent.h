#pragma once

#include "host/core/Math.h"

namespace host {

class SceneObject;

// One pointer's press, drag or release as the event system delivers it to a UI receiver.
struct PointerEvent {
    static constexpr int kMouseLeft = -1;  // mouse pointers are negative, one per button
    static constexpr int kMouseRight = -2;
    static constexpr int kMouseMiddle = -3;

    int pointerId = 0;                // touches 0, 1, 2... in the order fingers land; mouse kMouse*
    Vec2 position{0.0f};              // px, (0, 0) at the bottom-left of the screen
    Vec2 delta{0.0f};                 // px moved since this pointer's previous event
    Vec2 pressPosition{0.0f};         // px where the pointer went down
    int button = 0;                   // 0 left (and every touch), 1 right, 2 middle
    SceneObject* receiver = nullptr;  // the object that took the press; valid during the call
};

}  // namespace host
