#pragma once

#include <cstdint>
#include <string_view>

#include "host/core/MethodTable.h"
#include "host/core/Routine.h"
#include "host/core/SceneObject.h"

namespace host {

class Collider;       // host/physics
struct Collision;     // host/physics
struct PointerEvent;  // host/ui

// A component with an enabled flag and the frame-loop hooks.
class Behaviour : public Component {
public:
    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    bool isEnabledSelf() const override { return enabled_; }
    bool started() const { return started_; }

    // Before the first OnUpdate, in the frame after the component became enabled-and-active.
    virtual void OnStart() {}
    // The per-frame hooks below that a class leaves empty note so at their first call, and the
    // frame loop stops calling them (most behaviours have one or two of the four). So an override
    // must never call these base versions: that would switch its own hook off.
    // Every frame.
    virtual void OnUpdate() { emptyHooks_ |= kUpdateHook; }
    // Every frame, after all OnUpdate calls, timed calls and routines.
    virtual void OnLateUpdate() { emptyHooks_ |= kLateUpdateHook; }
    // Every fixed physics step, before the physics engine steps.
    virtual void OnPhysicsStep() { emptyHooks_ |= kPhysicsStepHook; }
    // After a physics step, when another collider starts overlapping this object's trigger.
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    // After every physics step while another collider overlaps this object's trigger.
    virtual void OnTriggerStay(Collider& /*other*/) {}
    // After a physics step, when an overlap ends (also when the other side is destroyed or deactivated).
    virtual void OnTriggerExit(Collider& /*other*/) {}
    // After a physics step, when a contact with another collider starts.
    virtual void OnCollisionEnter(const Collision& /*collision*/) {}
    // When a pointer presses on this UI receiver (the topmost under the pointer).
    virtual void OnPointerDown(const PointerEvent& /*event*/) {}
    // When the pointer that pressed on this receiver moves.
    virtual void OnDrag(const PointerEvent& /*event*/) {}
    // When the pointer that pressed on this receiver is released.
    virtual void OnPointerUp(const PointerEvent& /*event*/) {}
    // Every frame after rendering: the immediate-mode drawing pass.
    virtual void OnGui() { emptyHooks_ |= kGuiHook; }

    // Methods reachable by name for messages and timed calls; see MethodTable.
    virtual const MethodTable& methods() const;

    // Starts a routine owned by this component. It runs at once up to its first wait and ends when
    // the component's object is deactivated or destroyed.
    RoutineId startRoutine(Routine routine);
    void stopRoutine(RoutineId id);
    void stopAllRoutines();
    // The routine was started, has not ended and was not stopped.
    bool isRunning(RoutineId id) const;

    // Timed calls of named methods, in game time.
    void invoke(std::string_view method, float delay);                         // s
    void invokeRepeating(std::string_view method, float delay, float period);  // s
    void cancelInvoke(std::string_view method);
    void cancelInvoke();
    bool isInvoking(std::string_view method) const;

private:
    friend class World;
    enum : std::uint8_t { kUpdateHook = 1, kLateUpdateHook = 2, kPhysicsStepHook = 4, kGuiHook = 8 };
    bool enabled_ = true;
    bool started_ = false;
    std::uint8_t emptyHooks_ = 0;  // k...Hook bits of the hooks found empty
    size_t listIndex_ = 0;         // position in the world's behaviour list
};

}  // namespace host
