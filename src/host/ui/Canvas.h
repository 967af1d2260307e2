#pragma once

#include "host/core/Behaviour.h"
#include "host/core/Math.h"
#include "host/ui/RectTransform.h"

namespace host {

template <class T>
class Reflector;

class CanvasCamera;

// The root of a UI tree. A screen-space canvas covers the screen (scaled by a CanvasScaler on
// its object when there is one). A world-space canvas is a rect of sizeDelta units on its
// object's plane (x right, y up, its transform's scale turning units into metres), drawn over
// the world through the camera, for bars and labels floating over units. Adding a canvas adds
// its RectTransform when the object has none.
class Canvas final : public Behaviour {
public:
    enum class RenderMode { ScreenSpaceOverlay, WorldSpace };

    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    int sortingOrder = 0;  // screen-space canvases with a higher order draw over lower ones

    // The fields scene files set.
    static void reflect(Reflector<Canvas>& r);

    // Px per canvas unit: the scaler's for a screen canvas; for a world canvas the layout scale
    // of the last refresh (within a quarter octave of a unit's size on screen; the canvas's
    // matrix scales the rest).
    float scaleFactor() const;
    // The root element's frame: the canvas rect with its bottom-left at canvas px 0.
    RectFrame rootFrame() const;
    // Canvas size in px (y up, (0, 0) its bottom-left).
    Vec2 pixelSize() const;

    // Screen size, px: the world's UI system's (1280 x 720 when the world has none).
    Vec2 screenSize() const;
    // Works out where a world canvas lies on screen this frame through the camera (null: not
    // shown). Called by the UI system before drawing and before pointer events.
    void refresh(const CanvasCamera* camera);
    // False for a world canvas behind the camera, too far to see, or without a camera.
    bool onScreen() const { return onScreen_; }
    // Distance of a world canvas from the camera at the last refresh, m (0 for screen canvases).
    float depth() const { return depth_; }
    // Maps canvas px with y down (the draw list's orientation inside this canvas) to screen px
    // with y down; the identity for screen canvases.
    const Mat3& canvasToScreenMatrix() const { return toScreen_; }
    // A screen point (px, y up) in canvas px (y up).
    Vec2 screenToCanvas(Vec2 screen) const;

    // When created: makes sure the object has a RectTransform.
    void OnCreate() override;
    // When enabled: joins the world's UI system.
    void OnEnable() override;
    // When disabled: leaves it.
    void OnDisable() override;

private:
    float worldScale_ = 1.0f;
    bool onScreen_ = true;
    float depth_ = 0.0f;
    Mat3 toScreen_{1.0f};
    Mat3 toCanvas_{1.0f};
};

}  // namespace host
