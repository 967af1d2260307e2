/*
 * Turns the stick into a heading and a speed that are kept between frames, moves the body along
 * that heading, holds it inside a square and then sets it on the ground. The heading is read from
 * the body just once, at the start; afterwards yaw_ is the master and the body's rotation is
 * rebuilt from it, tilt included.
 */
#include "demo/DemoTankDriver.h"

#include <algorithm>
#include <cmath>

#include "demo/DemoGround.h"
#include "host/content/Reflect.h"
#include "host/core/Clock.h"

void DemoTankDriver::reflect(host::Reflector<DemoTankDriver>& r) {
    r.field("joystick", &DemoTankDriver::joystick).field("terrain", &DemoTankDriver::terrain);
    r.field("maxSpeed", &DemoTankDriver::maxSpeed).field("turnSpeed", &DemoTankDriver::turnSpeed);
    r.field("acceleration", &DemoTankDriver::acceleration).field("boundary", &DemoTankDriver::boundary);
}

void DemoTankDriver::OnStart() { yaw_ = host::math::eulerAngles(transform()->rotation()).y; }

void DemoTankDriver::OnUpdate() {
    const float dt = host::Time::deltaTime();
    host::Vec2 stick = joystick ? joystick->Direction() : host::Vec2(0.0f);
    // Turning in place is allowed; reversing turns the way the stick points, as a car would.
    yaw_ += stick.x * turnSpeed * dt * (speed_ < -0.1f ? -1.0f : 1.0f);
    // Speed changes by at most acceleration * dt, so with the defaults full speed from rest takes
    // 8 / 6, about 1.3 s. A centred or absent stick brakes at the same rate.
    speed_ = host::math::moveTowards(speed_, stick.y * maxSpeed, acceleration * dt);
    host::Transform& body = *transform();
    float radians = glm::radians(yaw_);
    host::Vec3 at = body.position() + host::Vec3(std::sin(radians), 0.0f, std::cos(radians)) * (speed_ * dt);
    host::Vec3 centre(0.0f);
    if (terrain) {
        const host::Vec2 size = terrain->size;
        // Half the size in the terrain's own frame is its middle; without a terrain the square
        // lies round the world origin.
        centre = terrain->transform()->transformPoint({size.x * 0.5f, 0.0f, size.y * 0.5f});
    }
    // Each axis is clamped by itself, so a tank that meets the edge at a slant slides along it.
    at.x = std::clamp(at.x, centre.x - boundary, centre.x + boundary);
    at.z = std::clamp(at.z, centre.z - boundary, centre.z + boundary);
    body.setPosition(at);
    if (terrain) {
        DemoGround::place(body, *terrain, yaw_);
    } else {
        body.setRotation(host::math::euler(0.0f, yaw_, 0.0f));
    }
}
