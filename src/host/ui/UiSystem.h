#pragma once

#include <vector>

#include "host/core/Math.h"
#include "host/core/Ref.h"
#include "host/core/Service.h"
#include "host/render/DrawList2D.h"

namespace host {

class Animator;
class Canvas;
class CanvasCamera;
class Graphic;
class World;

// One graphic to draw, where its canvas lays it out.
struct UiElement {
    Ref<Graphic> graphic;
    Canvas* canvas = nullptr;  // valid while the element list is
    Rect rect;                 // canvas px, y up
};

// Lays out the active canvases and draws them into a 2D draw list each frame, in draw order:
// world-space canvases first (farthest first), then screen-space canvases by sorting order (ties
// in the order they were enabled); inside a canvas, depth-first in sibling order. It also runs
// the animators, after the updates and routines. With drawing off (headless) the frame loop lays
// nothing out; a pointer event's hit test still does. Canvases and animators enabled before the
// system was added are picked up when it is constructed.
class UiSystem final : public Service {
public:
    static constexpr Vec2 kDefaultScreenSize{1280.0f, 720.0f};

    explicit UiSystem(World& world);

    Vec2 screenSize() const { return screenSize_; }
    void setScreenSize(Vec2 pixels) { screenSize_ = glm::max(pixels, Vec2(1.0f)); }
    // The camera world-space canvases are projected with (null: they are not shown). Not owned.
    void setCamera(const CanvasCamera* camera) { camera_ = camera; }
    const CanvasCamera* camera() const { return camera_; }

    // The list the UI is drawn into. By default the system's own, cleared at each draw; with a
    // target set (not owned) the UI is appended to it and whoever owns it clears it.
    DrawList2D& drawList() { return target_ ? *target_ : own_; }
    void setTarget(DrawList2D* target) { target_ = target; }
    // Off: the frame loop neither lays out nor draws; layout() still serves pointer events.
    void setDrawingEnabled(bool on) { drawing_ = on; }

    // Lays out every active canvas now and returns the visible canvases and their graphics in
    // draw order (valid until the next call).
    const std::vector<UiElement>& layout();
    // Layout then drawing into drawList(); the frame loop does it at OnRender.
    void draw();

    // Canvases and animators join while enabled (their OnEnable/OnDisable call these).
    void attach(Canvas& canvas);
    void detach(Canvas& canvas);
    void attach(Animator& animator);
    void detach(Animator& animator);

    // After the updates, timed calls and routines: moves the animators on.
    void OnAfterUpdate() override;
    // After OnLateUpdate: lays out and draws the UI while drawing is on.
    void OnRender() override;

private:
    void collect(Canvas& canvas);

    World& world_;
    Vec2 screenSize_{kDefaultScreenSize};
    const CanvasCamera* camera_ = nullptr;
    DrawList2D own_;
    DrawList2D* target_ = nullptr;
    bool drawing_ = true;
    std::vector<Ref<Canvas>> enabledCanvases_;
    std::vector<Ref<Animator>> animators_;
    std::vector<Canvas*> canvases_;  // this layout's, in draw order
    std::vector<UiElement> elements_;
};

}  // namespace host
