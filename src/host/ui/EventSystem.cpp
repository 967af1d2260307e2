/*
 * Turns queued pointer input into calls on scene objects, once per frame. The feeding methods tell
 * the tap and append to queue_, and no hook runs until OnPointerPhase swaps the queue out and
 * replays it in order. A press hit-tests the layout and adds an entry to pointers_. Moves only
 * update that entry's position until one drag is flushed, and a release or cancel flushes, erases
 * the entry and then sends the up. Hover state is recomputed last, so queries made from hooks see
 * the previous phase's mouse target.
 */
#include "host/ui/EventSystem.h"

#include <algorithm>

#include "host/core/World.h"
#include "host/ui/Canvas.h"
#include "host/ui/Graphic.h"
#include "host/ui/PointerEvent.h"
#include "host/ui/PointerHandler.h"
#include "host/ui/UiSystem.h"

namespace host {

namespace {

// Mouse ids are negative and touch ids start at 0, so queries can fall back to the mouse's own
// state when a mouse id isn't held.
bool isMouse(int pointerId) { return pointerId < 0; }

// Calls one hook on the object's behaviours. The active check is made just before each call, so a
// behaviour that an earlier hook disabled or destroyed is skipped, and one added meanwhile waits
// for the next event.
template <class Hook>
void deliver(SceneObject& object, const PointerEvent& event, Hook hook) {
    // Hooks may add, remove or destroy components: walk a weak copy.
    std::vector<Ref<Behaviour>> targets;
    for (Behaviour* b : object.getComponents<Behaviour>()) targets.emplace_back(b);
    for (const Ref<Behaviour>& t : targets) {
        Behaviour* b = t.get();
        if (b && b->isActiveAndEnabled()) (b->*hook)(event);
    }
}

}  // namespace

void EventSystem::tell(InputEvent event) const {
    if (tap_) tap_(event);
}

void EventSystem::pointerDown(int pointerId, Vec2 position, int button) {
    tell({.kind = InputEvent::Kind::PointerDown, .code = pointerId, .button = button, .value = position});
    queue_.push_back({Action::Down, pointerId, position, button});
}
void EventSystem::pointerMove(int pointerId, Vec2 position) {
    tell({.kind = InputEvent::Kind::PointerMove, .code = pointerId, .value = position});
    queue_.push_back({Action::Move, pointerId, position, 0});
}
void EventSystem::pointerUp(int pointerId, Vec2 position) {
    tell({.kind = InputEvent::Kind::PointerUp, .code = pointerId, .value = position});
    queue_.push_back({Action::Up, pointerId, position, 0});
}
void EventSystem::pointerCancel(int pointerId) {
    tell({.kind = InputEvent::Kind::PointerCancel, .code = pointerId});
    queue_.push_back({Action::Cancel, pointerId, {}, 0});
}
void EventSystem::mouseHover(Vec2 position) {
    tell({.kind = InputEvent::Kind::Hover, .value = position});
    queue_.push_back({Action::Hover, PointerEvent::kMouseLeft, position, 0});
}
void EventSystem::mouseLeft() {
    tell({.kind = InputEvent::Kind::Leave});
    queue_.push_back({Action::Leave, PointerEvent::kMouseLeft, {}, 0});
}

// Walks the layout backwards because later elements are drawn on top, so the first hit is the
// visible one. The point is converted per element, since each canvas has its own scale.
Graphic* EventSystem::raycast(Vec2 screen) {
    UiSystem* ui = world_.service<UiSystem>();
    if (!ui) return nullptr;
    const std::vector<UiElement>& elements = ui->layout();
    for (auto it = elements.rbegin(); it != elements.rend(); ++it) {
        Graphic* g = it->graphic.get();
        if (!g || !g->raycastTarget) continue;
        if (it->rect.contains(it->canvas->screenToCanvas(screen))) return g;
    }
    return nullptr;
}

// Climbs from the hit object to the first one with an enabled PointerHandler, so a press on a
// label inside a button goes to the button. The object holding the Canvas is still checked, but
// nothing above it. With no handler found, the hit object itself takes the press.
SceneObject* EventSystem::handlerOf(SceneObject& receiverObject) {
    for (SceneObject* o = &receiverObject; o; o = o->parentObject()) {
        for (Behaviour* b : o->getComponents<Behaviour>()) {
            if (dynamic_cast<PointerHandler*>(b) && b->isActiveAndEnabled()) return o;
        }
        if (o->getComponent<Canvas>()) break;
    }
    return &receiverObject;
}

SceneObject* EventSystem::handlerAt(Vec2 screen) {
    Graphic* g = raycast(screen);
    return g ? handlerOf(*g->sceneObject()) : nullptr;
}

// The result points into pointers_, so it is valid only until an entry is added or erased.
EventSystem::Pointer* EventSystem::find(int pointerId) {
    auto it = std::find_if(pointers_.begin(), pointers_.end(), [&](const Pointer& p) { return p.id == pointerId; });
    return it == pointers_.end() ? nullptr : &*it;
}

const EventSystem::Pointer* EventSystem::find(int pointerId) const {
    return const_cast<EventSystem*>(this)->find(pointerId);
}

Vec2 EventSystem::pointerPosition(int pointerId) const {
    if (const Pointer* p = find(pointerId)) return p->position;
    return isMouse(pointerId) ? mousePosition_ : Vec2(0.0f);
}

SceneObject* EventSystem::pressTarget(int pointerId) const {
    const Pointer* p = find(pointerId);
    return p ? p->receiver.get() : nullptr;
}

// An object counts as within itself, and a null inner is within nothing.
bool EventSystem::isWithin(const SceneObject* inner, const SceneObject& outer) {
    for (const SceneObject* o = inner; o; o = o->parentObject()) {
        if (o == &outer) return true;
    }
    return false;
}

// A held pointer answers from its own entry. Otherwise only a mouse id can be over something, as a
// touch that is not down has no position.
bool EventSystem::isPointerOverUi(int pointerId) const {
    if (const Pointer* p = find(pointerId)) return static_cast<bool>(p->over);
    return isMouse(pointerId) && static_cast<bool>(mouseOver_);
}

bool EventSystem::isPointerOver(int pointerId, const SceneObject& object) const {
    if (const Pointer* p = find(pointerId)) return isWithin(p->over.get(), object);
    return isMouse(pointerId) && isWithin(mouseOver_.get(), object);
}

bool EventSystem::isHovered(const SceneObject& object) const { return isWithin(mouseOver_.get(), object); }

// The delta runs from the last delivered position, so build the event before updating delivered.
PointerEvent EventSystem::eventFor(const Pointer& p) const {
    PointerEvent e;
    e.pointerId = p.id;
    e.position = p.position;
    e.delta = p.position - p.delivered;
    e.pressPosition = p.pressPosition;
    e.button = p.button;
    e.receiver = p.receiver.get();
    return e;
}

void EventSystem::press(const Queued& q) {
    if (Pointer* stale = find(q.pointerId)) release(*stale);  // its release was lost
    Pointer p;
    p.id = q.pointerId;
    p.button = q.button;
    // Equal positions give the down event a zero delta and keep a press without movement from
    // producing a drag.
    p.position = p.pressPosition = p.delivered = q.position;
    SceneObject* target = handlerAt(q.position);
    p.receiver = Ref<SceneObject>(target);
    p.over = p.receiver;
    // Stored before the hooks run, so they already see the pointer as held.
    pointers_.push_back(p);
    // A press that hits nothing clears the selection.
    selected_ = Ref<SceneObject>(target);
    if (target) deliver(*target, eventFor(p), &Behaviour::OnPointerDown);
}

// Sends all movement since the last event as one drag. With delivered at (10, 10) and moves to
// (12, 10) and (15, 10), the receiver gets a single delta of (5, 0).
void EventSystem::flushDrag(Pointer& p) {
    if (p.position == p.delivered) return;
    PointerEvent e = eventFor(p);
    p.delivered = p.position;
    if (SceneObject* target = p.receiver.get()) deliver(*target, e, &Behaviour::OnDrag);
}

// Sends any pending drag first, so the up event itself has a zero delta.
void EventSystem::release(Pointer& p) {
    flushDrag(p);
    PointerEvent e = eventFor(p);
    // Copied out because the erase below invalidates p. Erasing before the hook means the pointer
    // no longer counts as held inside OnPointerUp.
    Ref<SceneObject> target = p.receiver;
    int id = p.id;
    pointers_.erase(std::remove_if(pointers_.begin(), pointers_.end(), [&](const Pointer& x) { return x.id == id; }),
                    pointers_.end());
    if (SceneObject* t = target.get()) deliver(*t, e, &Behaviour::OnPointerUp);
}

void EventSystem::OnPointerPhase() {
    std::vector<Queued> queue;
    queue.swap(queue_);      // input raised by hooks waits for the next frame
    std::vector<int> moved;  // pointers with a pending drag, in the order they first moved
    for (const Queued& q : queue) {
        // Cancel and Leave carry no position; taking theirs would throw the mouse to (0, 0).
        if (isMouse(q.pointerId) && q.action != Action::Cancel && q.action != Action::Leave) {
            mousePosition_ = q.position;
            mouseInside_ = true;
        }
        switch (q.action) {
            case Action::Down:
                press(q);
                break;
            case Action::Move:
            case Action::Up:
                // Moves and releases of a pointer that isn't held are dropped here; for the mouse,
                // the position was already noted above.
                if (Pointer* p = find(q.pointerId)) {
                    p->position = q.position;
                    if (q.action == Action::Up)
                        release(*p);
                    else if (std::find(moved.begin(), moved.end(), q.pointerId) == moved.end())
                        moved.push_back(q.pointerId);
                }
                break;
            case Action::Cancel:
                if (Pointer* p = find(q.pointerId)) release(*p);
                break;
            case Action::Hover:
                break;
            case Action::Leave:
                mouseInside_ = false;
                break;
        }
    }
    for (int id : moved) {
        // A pointer released during the replay is no longer found, and one pressed again without
        // moving has nothing to flush.
        if (Pointer* p = find(id)) flushDrag(*p);
    }
    // Hit-tested after all hooks, so hover reflects what they moved, showed or hid.
    for (Pointer& p : pointers_) p.over = Ref<SceneObject>(handlerAt(p.position));
    mouseOver_ = Ref<SceneObject>(mouseInside_ ? handlerAt(mousePosition_) : nullptr);
}

}  // namespace host
