#pragma once

#include "host/core/Behaviour.h"
#include "host/core/Ref.h"

namespace host {
class Camera;
}

// The replay viewer's camera: as the player saw the battle (the game's own cameras), behind any
// tank, or free around a point. Runs after the game's cameras in each late update and moves the
// main camera where the viewer asked.
class ReplayCamera final : public host::Behaviour {
public:
    enum class Mode { Game, Follow, Orbit };

    Mode mode = Mode::Game;
    // Follow: the next tank alive (by its place in the scene), wrapping round.
    void followNext();
    void orbit();
    void gameView() { mode = Mode::Game; }
    // Orbit: turn by degrees, zoom by a factor, move the centre in the view's own level axes (m).
    void turn(float yawDegrees, float pitchDegrees);
    void zoom(float factor);
    void pan(float right, float forward);
    // What the camera shows, for the viewer's bar.
    std::string describe() const;

    // Puts the main camera back where the game's cameras left it: the battle reads the camera
    // (the auto sight picks from the view), so the viewer's pose must not reach the next frame.
    void restoreGameCamera();

    void OnLateUpdate() override;

    static constexpr float kFollowDistance = 10.0f;  // m behind the tank
    static constexpr float kFollowHeight = 4.5f;     // m above it

private:
    host::Ref<host::SceneObject> target_;
    host::Vec3 centre_{0};
    float yaw_ = 0, pitch_ = 30, distance_ = 30;  // degrees, degrees, m
    bool placed_ = false;                         // follow: eases from the second frame on
    bool centreLater_ = false;                    // orbit: round the player's tank once there is one
    host::Vec3 followPosition_{0};
    host::Ref<host::Camera> moved_;  // the camera this frame's late update moved
    host::Vec3 gamePosition_{0};     // its local pose before
    host::Quat gameRotation_{1, 0, 0, 0};
};
