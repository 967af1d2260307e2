#pragma once

#include <vector>

#include "host/core/Math.h"
#include "host/core/Ref.h"
#include "host/core/SceneObject.h"
#include "host/core/Service.h"
#include "host/ui/InputEvent.h"

namespace host {

class Graphic;
class World;
struct PointerEvent;

// Routes mouse and touch pointers to UI receivers. Input arrives between frames (InputFeed, or
// tests) and is delivered at the frame's pointer phase in arrival order. A press goes to the
// topmost receiver under it in draw order (a Graphic with raycastTarget on, on an active
// object, enabled); the object that takes it (the receiver's own, or the nearest ancestor with
// a PointerHandler) keeps that pointer's drags and release wherever the pointer goes. Each
// delivery calls OnPointerDown/OnDrag/OnPointerUp on every enabled behaviour of that object.
// The moves of one pointer within a frame arrive as one drag, in the order the pointers first
// moved (and before that pointer's release).
class EventSystem final : public Service {
public:
    explicit EventSystem(World& world) : world_(world) {}

    void pointerDown(int pointerId, Vec2 position, int button = 0);  // px, y up
    void pointerMove(int pointerId, Vec2 position);
    void pointerUp(int pointerId, Vec2 position);
    // The pointer was lost (touch cancelled, focus lost): released where it was last.
    void pointerCancel(int pointerId);
    // Where the mouse is, pressed or not (highlighting follows it).
    void mouseHover(Vec2 position);
    void mouseLeft();

    // The topmost receiver at a screen point (px, y up), or null.
    Graphic* raycast(Vec2 screen);
    // The object a press at that point would go to, or null.
    SceneObject* handlerAt(Vec2 screen);

    // Pointers held down now.
    int pressedCount() const { return static_cast<int>(pointers_.size()); }
    bool isPressed(int pointerId) const { return find(pointerId) != nullptr; }
    // Position of a held pointer, or of the mouse for a mouse id that is not held.
    Vec2 pointerPosition(int pointerId) const;
    // The object that took a held pointer's press (null: the press hit no receiver).
    SceneObject* pressTarget(int pointerId) const;
    // The pointer (held, or the mouse) is over a receiver at the last pointer phase.
    bool isPointerOverUi(int pointerId) const;
    // The pointer (held, or the mouse) is over this object or one of its children.
    bool isPointerOver(int pointerId, const SceneObject& object) const;
    // The mouse, not necessarily pressed, is over this object or one of its children.
    bool isHovered(const SceneObject& object) const;

    // The object the last press selected (the one that took it; null after a press on nothing).
    SceneObject* selected() const { return selected_.get(); }
    void setSelected(SceneObject* object) { selected_ = Ref<SceneObject>(object); }

    // Once per frame after physics: delivers the queued pointer input.
    void OnPointerPhase() override;

    // Every pointer event fed from now on is told to the tap too (a recording); empty: none.
    void setTap(InputTap tap) { tap_ = std::move(tap); }

private:
    enum class Action { Down, Move, Up, Cancel, Hover, Leave };
    struct Queued {
        Action action;
        int pointerId;
        Vec2 position;
        int button;
    };
    struct Pointer {
        int id = 0;
        int button = 0;
        Vec2 position{0.0f};
        Vec2 pressPosition{0.0f};
        Vec2 delivered{0.0f};  // position of the last event sent
        Ref<SceneObject> receiver;
        Ref<SceneObject> over;
    };

    Pointer* find(int pointerId);
    const Pointer* find(int pointerId) const;
    void press(const Queued& q);
    void release(Pointer& p);
    void flushDrag(Pointer& p);
    PointerEvent eventFor(const Pointer& p) const;
    static SceneObject* handlerOf(SceneObject& receiverObject);
    static bool isWithin(const SceneObject* inner, const SceneObject& outer);

    void tell(InputEvent event) const;

    World& world_;
    InputTap tap_;
    std::vector<Queued> queue_;
    std::vector<Pointer> pointers_;
    Vec2 mousePosition_{0.0f};
    bool mouseInside_ = false;
    Ref<SceneObject> mouseOver_;
    Ref<SceneObject> selected_;
};

}  // namespace host
