/*
 * Samples the terrain at four points round the body, takes their average as its height and tilts
 * it by their differences.
 */
#include "demo/DemoGround.h"

#include <cmath>

void DemoGround::place(host::Transform& body, const host::Terrain& terrain, float yaw, float length, float width) {
    using host::Vec3;
    Vec3 at = body.position();
    float radians = glm::radians(yaw);
    Vec3 forward{std::sin(radians), 0.0f, std::cos(radians)};
    Vec3 right{std::cos(radians), 0.0f, -std::sin(radians)};
    // Where the terrain gives no height, the body's own height before the move stands in.
    auto height = [&](Vec3 p) { return terrain.heightAt(p).value_or(at.y); };
    float front = height(at + forward * (length * 0.5f));
    float back = height(at - forward * (length * 0.5f));
    float left = height(at - right * (width * 0.5f));
    float rightSide = height(at + right * (width * 0.5f));
    at.y = (front + back + left + rightSide) * 0.25f;
    body.setPosition(at);
    // With the front 1 m above the back over a length of 4 m, this is atan2(-1, 4), a pitch of
    // about -14 degrees.
    float pitch = glm::degrees(std::atan2(back - front, length));  // a climb lifts the nose
    float roll = glm::degrees(std::atan2(rightSide - left, width));
    body.setRotation(host::math::euler(pitch, yaw, roll));
}
