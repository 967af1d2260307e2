#pragma once

#include <vector>

#include "host/core/Behaviour.h"
#include "host/core/Math.h"
#include "host/core/Ref.h"

namespace host {
class Camera;
template <class T>
class Reflector;
}  // namespace host

// An alternate follow rig with its own switchable cameras: eases toward a point behind the object
// handed to it through Target and pulls in while its trigger overlaps terrain.
class TankCameras final : public host::Behaviour {
public:
    host::Ref<host::SceneObject> _Target;          // what the rig follows; none: it stays
    std::vector<host::Ref<host::Camera>> Cameras;  // switchable, scene cameras first
    float TurnSpeedMult = 5;                       // not read
    int indexCamera = 0;
    host::Vec3 Offset{0, 0.5f, 0};  // added to the goal
    float Distance = 5;             // m behind the target; shortened by terrain
    float Damping = 0.5f;           // share of the remaining way covered each frame (0..1)
    std::vector<host::Ref<host::SceneObject>> Uielements;
    float CamstayDistance = 0;  // m pulled in by terrain, 0..2
    bool CamMove = false;       // a terrain overlap has begun and not yet ended

    static constexpr float kPullStep = 0.1f;  // m per physics step
    static constexpr float kPullMax = 2.0f;   // m

    static void reflect(host::Reflector<TankCameras>& r);

    host::SceneObject* Target() const { return _Target.get(); }
    void Target(host::SceneObject* value) { _Target = value; }
    std::vector<host::Ref<host::SceneObject>>& _uielements() { return Uielements; }

    // The camera list, as the chase camera's.
    void SwitchCameras();
    void AddCamera(host::Camera* cam);
    void AddCameras(host::SceneObject& root);
    void ClearCameras() { Cameras.clear(); }

    // On creation: its own camera joins the list.
    void OnCreate() override;
    // After all updates: eases behind the target and looks ahead of it.
    void OnLateUpdate() override;
    // Before each physics step: the step's overlaps have not been counted yet.
    void OnPhysicsStep() override;
    void OnTriggerEnter(host::Collider& other) override;
    // Once per physics step with any overlap: pulls in by one step while terrain holds it.
    void OnTriggerStay(host::Collider& other) override;
    // The end of any overlap puts the pull-in back at once.
    void OnTriggerExit(host::Collider& other) override;

private:
    bool stepCounted_ = false;
};
