#include "tanks/TankTrackAnimation.h"

#include "host/core/Transform.h"
#include "host/render/Renderer.h"
#include "tanks/Tank.h"

void TankTrackAnimation::MoveTrack(host::Vec2 vector, std::optional<bool> directed) { (void)vector, (void)directed; }

void TankTrackAnimation::OnCreate() { player = getComponent<Tank>(); }

void TankTrackAnimation::OnStart() {}

void TankTrackAnimation::reflect(host::Reflector<TankTrackAnimation>& r) {
    r.field("R_rali", &TankTrackAnimation::R_rali)
        .field("L_rali", &TankTrackAnimation::L_rali)
        .field("UVDirection", &TankTrackAnimation::UVDirection)
        .field("TankWhellsContent", &TankTrackAnimation::TankWhellsContent);
}
