#pragma once

namespace host {

class World;

// An engine subsystem plugged into a world's frame loop (physics, navigation, rendering, UI
// events, audio). Hooks run in the order the services were added.
class Service {
public:
    virtual ~Service() = default;

    // At the start of every frame, after a pending scene swap and before OnStart calls.
    virtual void OnFrameStart() {}
    // Every fixed step, after the components' OnPhysicsStep; dt is the fixed step in s.
    virtual void OnPhysicsStep(float /*dt*/) {}
    // Once per frame after physics: deliver pointer events to UI receivers.
    virtual void OnPointerPhase() {}
    // After OnUpdate, timed calls and routines, before OnLateUpdate (agents, tweens).
    virtual void OnAfterUpdate() {}
    // After OnLateUpdate: draw the frame.
    virtual void OnRender() {}
    // Before each behaviour's OnGui call: immediate-mode state (colour, matrix) starts afresh.
    virtual void OnBeforeGuiCall() {}
    // After the OnGui pass: draw what it collected, present the frame.
    virtual void OnAfterGui() {}
    // After the end-of-frame destruction.
    virtual void OnEndOfFrame() {}
    // Before the objects of the current scene are destroyed by a scene swap.
    virtual void OnSceneUnloading() {}
    // After a new scene was built by a scene swap.
    virtual void OnSceneLoaded() {}
};

}  // namespace host
