/*
 * Turns Bullet's debug drawing calls into sink lines. The colours Bullet passes are ignored: a
 * line takes the colour last given to setColor, so that must be set before drawing.
 */
#include "host/physics/detail/LineSinkDrawer.h"

#include "host/core/Log.h"
#include "host/physics/Collider.h"
#include "host/physics/DebugLineSink.h"
#include "host/physics/RigidBody.h"
#include "host/physics/detail/BulletMath.h"

namespace host::bullet {

Color LineSinkDrawer::colorFor(const Collider& collider) {
    // Tested first, so a trigger attached to a body is still yellow.
    if (collider.isTrigger()) return colors::kYellow;
    const RigidBody* body = collider.attachedRigidbody();
    if (!body) return colors::kGray;
    if (body->isKinematic()) return Color(0, 1, 1, 1);
    return body->isSleeping() ? Color(0.3f, 0.4f, 1, 1) : colors::kGreen;
}

void LineSinkDrawer::drawLine(const btVector3& from, const btVector3& to, const btVector3&) {
    sink_.line(toGlm(from), toGlm(to), color_);
}

void LineSinkDrawer::drawContactPoint(const btVector3& point, const btVector3& normal, btScalar distance, int,
                                      const btVector3&) {
    // Penetration has a negative distance, so the line then runs against the normal.
    sink_.line(toGlm(point), toGlm(point + normal * distance), color_);
}

void LineSinkDrawer::reportErrorWarning(const char* warning) { log::warning("physics: {}", warning); }

}  // namespace host::bullet
