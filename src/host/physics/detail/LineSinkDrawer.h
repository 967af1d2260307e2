#pragma once

#include <btBulletDynamicsCommon.h>

#include "host/core/Math.h"

namespace host {
class Collider;
class DebugLineSink;
}  // namespace host

namespace host::bullet {

// Bullet's debug drawer, forwarding lines to a DebugLineSink in one colour per collider.
class LineSinkDrawer final : public btIDebugDraw {
public:
    explicit LineSinkDrawer(DebugLineSink& sink) : sink_(sink) {}

    // Static grey, trigger yellow, kinematic cyan, dynamic green (blue while asleep).
    static Color colorFor(const Collider& collider);
    void setColor(Color color) { color_ = color; }

    void drawLine(const btVector3& from, const btVector3& to, const btVector3& color) override;
    void drawContactPoint(const btVector3& point, const btVector3& normal, btScalar distance, int lifeTime,
                          const btVector3& color) override;
    void reportErrorWarning(const char* warning) override;
    void draw3dText(const btVector3&, const char*) override {}
    void setDebugMode(int mode) override { mode_ = mode; }
    int getDebugMode() const override { return mode_; }

private:
    DebugLineSink& sink_;
    Color color_{1};
    int mode_ = DBG_DrawWireframe;
};

}  // namespace host::bullet
