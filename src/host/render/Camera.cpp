/*
 * Picks cameras and converts between world, viewport and screen coordinates. Look-ups walk the
 * registry of cameras and keep those in the current world, while two function-local statics hold
 * the camera being rendered and the last draw order, which current() reads in that sequence. The
 * conversions are built from three pieces, the pixel rectangle, the view matrix and the
 * projection, and are recomputed on each call, so a changed field or screen size takes effect at
 * once. The screen versions are the viewport versions chained with a step through pixelRect().
 */
#include "host/render/Camera.h"

#include <algorithm>
#include <cmath>

#include <glm/ext/matrix_clip_space.hpp>

#include "host/core/Ref.h"
#include "host/core/SceneObject.h"
#include "host/core/Transform.h"
#include "host/core/World.h"
#include "host/render/RenderReflect.h"
#include "host/render/Screen.h"

namespace host {

namespace {

Ref<Camera>& rendering() {
    static Ref<Camera> camera;
    return camera;
}

std::vector<Ref<Camera>>& drawOrder() {
    static std::vector<Ref<Camera>> cameras;
    return cameras;
}

// With no current world every camera passes, and the short circuit then leaves the scene object
// untouched.
bool inCurrentWorld(const Camera& camera) {
    return !World::hasCurrent() || &camera.sceneObject()->world() == &World::current();
}

// The stored draw order can outlast a change of state, so current() tests this again at look-up
// time.
bool live(const Camera& camera) { return camera.isActiveAndEnabled() && inCurrentWorld(camera); }

}  // namespace

Camera* Camera::main() {
    Camera* best = nullptr;
    for (Camera* c : Registry<Camera>::all()) {
        if (!inCurrentWorld(*c) || !c->sceneObject()->compareTag("MainCamera")) continue;
        // The lowest serial wins, so the result does not depend on the order in which the registry
        // is walked.
        if (!best || c->registrySlot().serial < best->registrySlot().serial) best = c;
    }
    return best;
}

Camera* Camera::current() {
    // The camera being rendered needs only to be in the current world; the enabled test applies to
    // the fallback below.
    if (Camera* c = rendering().get(); c && inCurrentWorld(*c)) return c;
    const std::vector<Ref<Camera>>& order = drawOrder();
    // Walks backwards because the list is in draw order and the camera drawn last is wanted.
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        if (Camera* c = it->get(); c && live(*c)) return c;
    }
    return nullptr;
}

std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> out;
    for (Camera* c : Registry<Camera>::all()) {
        if (inCurrentWorld(*c)) out.push_back(c);
    }
    std::sort(out.begin(), out.end(), [](const Camera* a, const Camera* b) {
        // std::sort does not keep the order of equal elements, so the serial settles equal depths.
        return a->depth != b->depth ? a->depth < b->depth : a->registrySlot().serial < b->registrySlot().serial;
    });
    return out;
}

void Camera::setRendering(Camera* camera) { rendering() = Ref<Camera>(camera); }

// Replaces the whole list. Callers pass cameras in the order drawn, since current() searches from
// the end.
void Camera::setDrawOrder(const std::vector<Camera*>& cameras) {
    std::vector<Ref<Camera>>& order = drawOrder();
    order.clear();
    for (Camera* c : cameras) order.emplace_back(c);
}

Rect Camera::pixelRect() const {
    auto w = static_cast<float>(Screen::width());
    auto h = static_cast<float>(Screen::height());
    // Clamps the edges, not the size, so a rect hanging off the screen is cut: x -0.5 with width 1
    // on an 800 px screen covers 0 to 400 px. One wholly outside gets zero size.
    float x0 = std::clamp(rect.x, 0.0f, 1.0f);
    float y0 = std::clamp(rect.y, 0.0f, 1.0f);
    float x1 = std::clamp(rect.x + rect.width, 0.0f, 1.0f);
    float y1 = std::clamp(rect.y + rect.height, 0.0f, 1.0f);
    return {x0 * w, y0 * h, (x1 - x0) * w, (y1 - y0) * h};
}

float Camera::aspect() const {
    Rect r = pixelRect();
    // An empty rectangle yields 1, which keeps the projection finite.
    return r.height > 0.0f && r.width > 0.0f ? r.width / r.height : 1.0f;
}

Mat4 Camera::worldToCameraMatrix() const {
    const Transform* t = transform();
    if (!t) return Mat4(1.0f);
    // Rotates first, then translates. The object's scale is left out, so view depth stays in world
    // units.
    Mat4 cameraToWorld = glm::translate(Mat4(1.0f), t->position()) * glm::mat4_cast(t->rotation());
    return glm::inverse(cameraToWorld);
}

Mat4 Camera::projectionMatrix() const { return projectionMatrix(farClipPlane); }

Mat4 Camera::projectionMatrix(float farPlane) const {
    float nearPlane = std::max(nearClipPlane, 1e-3f);
    // Keeps the depth range from collapsing: near 0 and far 0 become 0.001 and 0.002.
    farPlane = std::max(farPlane, nearPlane + 1e-3f);
    // Left-handed with depth from -1 to 1, matching a camera that looks along +z. The angle stays
    // below 180 degrees, where the tangent has no finite value.
    return glm::perspectiveLH_NO(glm::radians(std::clamp(fieldOfView, 1e-2f, 179.0f)), aspect(), nearPlane, farPlane);
}

Vec3 Camera::worldToViewportPoint(Vec3 world) const {
    Vec4 view = worldToCameraMatrix() * Vec4(world, 1.0f);
    Vec4 clip = projectionMatrix() * view;
    // w is the view depth; a point on the camera plane has no projection, keep it finite.
    float w = std::abs(clip.w) < 1e-6f ? 1e-6f : clip.w;
    // Maps -1..1 to 0..1. z is the view depth, not the clip depth, and is negative behind the
    // camera.
    return {clip.x / w * 0.5f + 0.5f, clip.y / w * 0.5f + 0.5f, view.z};
}

Vec3 Camera::viewportToWorldPoint(Vec3 viewport) const {
    float tanHalf = std::tan(glm::radians(fieldOfView) * 0.5f);
    float z = viewport.z;
    // z is measured along the forward axis, not along the ray. With a 60 degree field of view and
    // z 10, the top edge lies 10 × tan 30° = 5.77 above the axis; z 0 gives the camera's own
    // position for any x and y.
    Vec3 view{(viewport.x * 2.0f - 1.0f) * z * tanHalf * aspect(), (viewport.y * 2.0f - 1.0f) * z * tanHalf, z};
    return Vec3(glm::inverse(worldToCameraMatrix()) * Vec4(view, 1.0f));
}

Vec3 Camera::viewportToScreenPoint(Vec3 viewport) const {
    Rect r = pixelRect();
    return {r.x + viewport.x * r.width, r.y + viewport.y * r.height, viewport.z};
}

Vec3 Camera::screenToViewportPoint(Vec3 screen) const {
    Rect r = pixelRect();
    // Dividing by 1 instead of an empty size keeps the result finite.
    float w = r.width > 0.0f ? r.width : 1.0f;
    float h = r.height > 0.0f ? r.height : 1.0f;
    return {(screen.x - r.x) / w, (screen.y - r.y) / h, screen.z};
}

Vec3 Camera::worldToScreenPoint(Vec3 world) const { return viewportToScreenPoint(worldToViewportPoint(world)); }

Vec3 Camera::screenToWorldPoint(Vec3 screen) const { return viewportToWorldPoint(screenToViewportPoint(screen)); }

void Camera::reflect(Reflector<Camera>& r) {
    r.field<bool>("enabled", &Camera::enabled_).field("fieldOfView", &Camera::fieldOfView);
    r.field("nearClipPlane", &Camera::nearClipPlane).field("farClipPlane", &Camera::farClipPlane);
    r.field("rect", &Camera::rect).field("depth", &Camera::depth).field("clearFlags", &Camera::clearFlags);
    r.field("backgroundColor", &Camera::backgroundColor).field("cullingMask", &Camera::cullingMask);
}

}  // namespace host
