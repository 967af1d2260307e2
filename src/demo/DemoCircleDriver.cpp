/*
 * Adds up the signed distance driven, turns it into an angle and places the body from that angle
 * each frame, so errors in position do not build up. With a terrain, DemoGround then sets height
 * and tilt; without one, only the yaw is set.
 */
#include "demo/DemoCircleDriver.h"

#include <cmath>

#include "demo/DemoGround.h"
#include "host/content/Reflect.h"
#include "host/core/Clock.h"

void DemoCircleDriver::reflect(host::Reflector<DemoCircleDriver>& r) {
    r.field("terrain", &DemoCircleDriver::terrain).field("centre", &DemoCircleDriver::centre);
    r.field("radius", &DemoCircleDriver::radius).field("speed", &DemoCircleDriver::speed);
    r.field("startAngle", &DemoCircleDriver::startAngle);
}

void DemoCircleDriver::OnUpdate() {
    travelled_ += speed * host::Time::deltaTime();
    // Arc length over radius gives radians: 12 m at radius 12 is 1 rad, about 57.3 degrees. The
    // floor of 0.1 keeps a zero radius from dividing by zero.
    float angle = startAngle + glm::degrees(static_cast<float>(travelled_) / std::max(radius, 0.1f));
    float radians = glm::radians(angle);
    host::Transform& body = *transform();
    body.setPosition(centre + host::Vec3(std::sin(radians), 0.0f, std::cos(radians)) * radius);
    // The heading is the circle's tangent: a quarter turn on from the radius, mirrored when reversing.
    float yaw = angle + (speed >= 0.0f ? 90.0f : -90.0f);
    if (terrain) {
        DemoGround::place(body, *terrain, yaw);
    } else {
        body.setRotation(host::math::euler(0.0f, yaw, 0.0f));
    }
}
