/*
 * Keeps lists of enabled canvases and animators, advances the animators after the updates, and
 * turns the canvases into a flat list of graphics to draw. A layout refreshes and sorts the root
 * canvases, then walks each object tree into elements_. Drawing always lays out first and then
 * steps through canvases_ and elements_ together, so the two must stay in the same order.
 */
#include "host/ui/UiSystem.h"

#include <algorithm>

#include "host/core/World.h"
#include "host/ui/Animator.h"
#include "host/ui/Canvas.h"
#include "host/ui/Graphic.h"
#include "host/ui/RectTransform.h"

namespace host {

namespace {

bool isRootCanvas(const Canvas& canvas) {
    // The search starts at the parent because starting at the canvas's own object would find the
    // canvas itself. A nested canvas is not a root: its graphics are reached by the walk from the
    // outer one and would otherwise be listed twice.
    SceneObject* parent = canvas.sceneObject()->parentObject();
    return !parent || !parent->getComponentInParent<Canvas>(true);
}

// Draw order of two canvases: world ones behind screen ones, far before near.
bool drawsBefore(const Canvas* a, const Canvas* b) {
    bool aWorld = a->renderMode == Canvas::RenderMode::WorldSpace;
    bool bWorld = b->renderMode == Canvas::RenderMode::WorldSpace;
    if (aWorld != bWorld) return aWorld;
    // Larger depth first: with depths 10 and 4, the canvas at 10 is drawn first and the one at 4
    // covers it.
    if (aWorld) return a->depth() > b->depth();
    return a->sortingOrder < b->sortingOrder;
}

void visit(const SceneObject& object, const RectFrame& frame, Canvas& canvas, std::vector<UiElement>& out) {
    Rect rect = frame.canvasRect();
    // An object's own graphics go in before its children's, so children are drawn on top.
    for (Graphic* g : object.getComponents<Graphic>()) {
        if (g->isActiveAndEnabled()) out.push_back({Ref<Graphic>(g), &canvas, rect});
    }
    for (Transform* child : object.transform().children()) {
        const SceneObject& c = *child->sceneObject();
        if (!c.activeSelf()) continue;
        const RectTransform* rt = c.getComponent<RectTransform>();
        // A child without a RectTransform passes its parent's frame on unchanged, so rects below
        // it are still laid out.
        visit(c, rt ? rt->childFrame(frame) : frame, canvas, out);
    }
}

template <class T>
void addOnce(std::vector<Ref<T>>& list, T& item) {
    // Keeps a canvas or animator from being listed twice, which would draw or advance it twice a
    // frame.
    if (std::find(list.begin(), list.end(), &item) == list.end()) list.emplace_back(&item);
}

template <class T>
void remove(std::vector<Ref<T>>& list, T& item) {
    // Also drops references whose object is gone, so dead entries do not pile up.
    list.erase(std::remove_if(list.begin(), list.end(), [&](const Ref<T>& r) { return !r || r == &item; }), list.end());
}

}  // namespace

UiSystem::UiSystem(World& world) : world_(world) {
    for (Canvas* c : world.findAll<Canvas>())
        if (c->isActiveAndEnabled()) attach(*c);
    for (Animator* a : world.findAll<Animator>())
        if (a->isActiveAndEnabled()) attach(*a);
}

void UiSystem::attach(Canvas& canvas) { addOnce(enabledCanvases_, canvas); }
void UiSystem::detach(Canvas& canvas) { remove(enabledCanvases_, canvas); }
void UiSystem::attach(Animator& animator) { addOnce(animators_, animator); }
void UiSystem::detach(Animator& animator) { remove(animators_, animator); }

void UiSystem::OnAfterUpdate() {
    const Clock& c = world_.clock();
    // Attaching or detaching during the loop would invalidate iterators into animators_. With the
    // copy, one disabled midway is skipped by the check below and one enabled midway starts next
    // frame.
    const std::vector<Ref<Animator>> running = animators_;  // animations may enable or disable others
    for (const Ref<Animator>& r : running) {
        Animator* a = r.get();
        if (a && a->isActiveAndEnabled())
            a->advance(a->updateMode == Animator::UpdateMode::UnscaledTime ? c.unscaledDeltaTime : c.deltaTime);
    }
}

void UiSystem::collect(Canvas& canvas) { visit(*canvas.sceneObject(), canvas.rootFrame(), canvas, elements_); }

const std::vector<UiElement>& UiSystem::layout() {
    canvases_.clear();
    elements_.clear();
    for (const Ref<Canvas>& r : enabledCanvases_) {
        Canvas* c = r.get();
        if (!c || !c->isActiveAndEnabled() || !isRootCanvas(*c)) continue;
        c->refresh(camera_);
        if (c->onScreen()) canvases_.push_back(c);
    }
    // Stable, so screen canvases with equal sortingOrder keep the order in which they were
    // enabled.
    std::stable_sort(canvases_.begin(), canvases_.end(), drawsBefore);
    for (Canvas* c : canvases_) collect(*c);
    return elements_;
}

void UiSystem::draw() {
    layout();
    if (!drawing_) return;
    DrawList2D& list = drawList();
    if (!target_) list.clear();
    // Runs on across canvases and is not reset: with 3 graphics in the first canvas and 2 in the
    // second, it stops at 3, then at 5. A canvas without graphics leaves it where it is.
    std::size_t i = 0;
    for (Canvas* canvas : canvases_) {
        UiDrawContext context{list, canvas->scaleFactor(), canvas->pixelSize().y};
        bool world = canvas->renderMode == Canvas::RenderMode::WorldSpace;
        if (world) list.pushTransform(canvas->canvasToScreenMatrix());
        for (; i < elements_.size() && elements_[i].canvas == canvas; ++i) {
            // A graphic destroyed since the layout is passed over, but the index still moves on.
            if (Graphic* g = elements_[i].graphic.get()) g->populate(context, elements_[i].rect);
        }
        if (world) list.popTransform();
    }
}

void UiSystem::OnRender() {
    // Nobody sees a headless frame's layout; pointer events lay the UI out when they test it.
    if (drawing_) draw();
}

}  // namespace host
