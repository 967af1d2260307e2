#pragma once

#include <vector>

#include "host/core/Math.h"
#include "host/render/Registered.h"
#include "host/render/RenderDevice.h"

namespace host {

template <class T>
class Reflector;

// A perspective camera looking along its object's +z (x right, y up). Drawn while enabled on
// an active object, in increasing depth order, into its normalised viewport rect.
// Coordinates: viewport (0, 0) bottom-left to (1, 1) top-right of the camera's rect, z the
// distance in front of the camera in world units; screen in pixels, (0, 0) bottom-left.
// Conversions use Screen's size and work headless.
class Camera final : public Registered<Camera> {
public:
    float fieldOfView = 60.0f;          // degrees, vertical
    float nearClipPlane = 0.3f;         // m
    float farClipPlane = 1000.0f;       // m
    Rect rect{0.0f, 0.0f, 1.0f, 1.0f};  // normalised viewport on the screen, from the bottom-left
    float depth = 0.0f;                 // lower draws first
    ClearMode clearFlags = ClearMode::Sky;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
    std::uint32_t cullingMask = 0xFFFFFFFFu;  // layers drawn

    // The enabled camera tagged "MainCamera" (earliest enabled) in the current world, or null.
    static Camera* main();
    // The camera rendering now; outside rendering, the enabled camera drawn last; or null.
    static Camera* current();
    // Every enabled camera on an active object, in the current world, by depth.
    static std::vector<Camera*> allCameras();

    // Fields in content files: enabled, fieldOfView, nearClipPlane, farClipPlane, rect, depth,
    // clearFlags, backgroundColor, cullingMask.
    static void reflect(Reflector<Camera>& r);

    Rect pixelRect() const;  // px on the screen
    float aspect() const;
    Mat4 worldToCameraMatrix() const;
    Mat4 projectionMatrix() const;
    Mat4 projectionMatrix(float farPlane) const;

    Vec3 worldToViewportPoint(Vec3 world) const;
    Vec3 worldToScreenPoint(Vec3 world) const;
    Vec3 viewportToWorldPoint(Vec3 viewport) const;
    Vec3 screenToWorldPoint(Vec3 screen) const;
    Vec3 screenToViewportPoint(Vec3 screen) const;
    Vec3 viewportToScreenPoint(Vec3 viewport) const;

private:
    friend class RenderSystem;
    static void setRendering(Camera* camera);
    static void setDrawOrder(const std::vector<Camera*>& cameras);
};

}  // namespace host
