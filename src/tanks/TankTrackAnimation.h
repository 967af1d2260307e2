#pragma once

#include <optional>
#include <vector>

#include "host/content/Reflect.h"
#include "host/core/Behaviour.h"
#include "host/core/Math.h"
#include "host/core/Ref.h"

namespace host {
class Renderer;
class Transform;
}  // namespace host
class Tank;

// Scrolls the two track belts' textures and turns the road wheels as the tank drives. The scroll
// is a fixed amount per movement step, whatever the frame time.
class TankTrackAnimation final : public host::Behaviour {
public:
    host::Ref<host::Renderer> render_r;  // right belt
    host::Ref<host::Renderer> render_l;  // left belt
    host::Ref<host::SceneObject> R_rali;
    host::Ref<host::SceneObject> L_rali;
    host::Vec2 UVDirection{1, 0};  // scroll per unit of track input; a zero component disables that axis
    int directionRight = 1;        // sign of the right belt
    int directionLeft = 1;         // sign of the left belt
    host::Ref<host::Transform> TankWhellsContent;  // parent of the road wheels, or none
    std::vector<host::Ref<host::Transform>> wheels;
    host::Ref<Tank> player;

    // vector.x is the track input (-1..1); directed: none straight, true hard right, false hard left.
    void MoveTrack(host::Vec2 vector, std::optional<bool> directed);

    static void reflect(host::Reflector<TankTrackAnimation>& r);

    // On creation: the tank on this object.
    void OnCreate() override;
    // Before the first frame: wheels and belt renderers.
    void OnStart() override;
};
