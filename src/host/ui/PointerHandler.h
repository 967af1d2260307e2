#pragma once

namespace host {

// Marks a behaviour that takes the pointer presses of its object. A press on a receiver whose
// object has no handler goes to the nearest ancestor that has one (a button's label or icon,
// a slider's handle), so controls work through their child graphics.
class PointerHandler {
public:
    virtual ~PointerHandler() = default;
};

}  // namespace host
