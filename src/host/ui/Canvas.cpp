#include "host/ui/Canvas.h"

#include "host/ui/UiReflect.h"

#include <cmath>

#include "host/core/World.h"
#include "host/ui/CanvasCamera.h"
#include "host/ui/CanvasScaler.h"
#include "host/ui/UiSystem.h"

namespace host {

namespace {

constexpr float kMinWorldScale = 1e-3f;  // px per unit below which a world canvas is not drawn

RectTransform& ownRect(const Canvas& canvas) {
    // OnCreate guarantees the component; a canvas without an object is never laid out.
    return *canvas.getComponent<RectTransform>();
}

}  // namespace

void Canvas::OnCreate() {
    if (!getComponent<RectTransform>()) sceneObject()->addComponent<RectTransform>();
}

void Canvas::OnEnable() {
    if (UiSystem* ui = sceneObject()->world().service<UiSystem>()) ui->attach(*this);
}

void Canvas::OnDisable() {
    if (UiSystem* ui = sceneObject()->world().service<UiSystem>()) ui->detach(*this);
}

Vec2 Canvas::screenSize() const {
    if (SceneObject* o = sceneObject()) {
        if (UiSystem* ui = o->world().service<UiSystem>()) return ui->screenSize();
    }
    return UiSystem::kDefaultScreenSize;
}

float Canvas::scaleFactor() const {
    if (renderMode == RenderMode::WorldSpace) return worldScale_;
    const CanvasScaler* scaler = getComponent<CanvasScaler>();
    return scaler ? scaler->scaleFor(screenSize()) : 1.0f;
}

RectFrame Canvas::rootFrame() const {
    float s = scaleFactor();
    Vec2 size;
    Vec2 pivot{0.0f};
    if (renderMode == RenderMode::WorldSpace) {
        const RectTransform* rt = getComponent<RectTransform>();
        size = rt ? rt->sizeDelta : Vec2(100.0f);
        pivot = rt ? rt->pivot : Vec2(0.5f);
    } else {
        size = screenSize() / s;
    }
    RectFrame f;
    f.scale = Vec2(s);
    f.local = {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
    f.origin = pivot * size * s;
    return f;
}

Vec2 Canvas::pixelSize() const {
    RectFrame f = rootFrame();
    return Vec2(f.local.width, f.local.height) * f.scale;
}

void Canvas::refresh(const CanvasCamera* camera) {
    if (renderMode != RenderMode::WorldSpace) {
        onScreen_ = true;
        depth_ = 0.0f;
        toScreen_ = toCanvas_ = Mat3(1.0f);
        return;
    }
    onScreen_ = false;
    if (!camera || !sceneObject()) return;
    RectTransform& rt = ownRect(*this);
    const Transform& t = *transform();
    Vec2 size = rt.sizeDelta;
    Vec2 pivot = rt.pivot;
    if (size.x <= 0.0f || size.y <= 0.0f) return;
    float screenHeight = screenSize().y;
    // Local units (pivot at 0, y up) to screen px with y down.
    auto project = [&](Vec2 local, float& depth) {
        Vec3 p = camera->worldToScreenPoint(t.transformPoint(Vec3(local, 0.0f)));
        depth = p.z;
        return Vec2(p.x, screenHeight - p.y);
    };
    Vec2 lo = -pivot * size;
    float dCentre = 0.0f;
    float d0 = 0.0f;
    float dx = 0.0f;
    float dy = 0.0f;
    project(lo + size * 0.5f, dCentre);
    Vec2 left = project({lo.x, lo.y + size.y * 0.5f}, d0);
    Vec2 right = project({lo.x + size.x, lo.y + size.y * 0.5f}, dx);
    if (dCentre <= 0.0f || d0 <= 0.0f || dx <= 0.0f) return;
    float onScreen = glm::length(right - left) / size.x;
    if (!(onScreen >= kMinWorldScale) || !std::isfinite(onScreen)) return;
    // Laid out at a scale from a ladder of quarter octaves, the matrix making up the rest: text
    // then uses a few font sizes instead of a new one for every distance.
    worldScale_ = std::exp2(std::round(std::log2(onScreen) * 4.0f) / 4.0f);
    // Canvas px (y down, origin at the canvas's top-left) to local units, then through the
    // camera. A small canvas is close enough to flat on screen for one affine map.
    float w = size.x * worldScale_;
    float h = size.y * worldScale_;
    auto toLocal = [&](Vec2 q) { return Vec2(q.x, h - q.y) / worldScale_ + lo; };
    Vec2 o = project(toLocal({0.0f, 0.0f}), d0);
    Vec2 ex = project(toLocal({w, 0.0f}), dx);
    Vec2 ey = project(toLocal({0.0f, h}), dy);
    if (d0 <= 0.0f || dx <= 0.0f || dy <= 0.0f) return;
    toScreen_ = Mat3(Vec3((ex - o) / w, 0.0f), Vec3((ey - o) / h, 0.0f), Vec3(o, 1.0f));
    if (std::abs(glm::determinant(toScreen_)) < 1e-8f) return;
    toCanvas_ = glm::inverse(toScreen_);
    depth_ = dCentre;
    onScreen_ = true;
}

Vec2 Canvas::screenToCanvas(Vec2 screen) const {
    if (renderMode != RenderMode::WorldSpace) return screen;
    Vec3 q = toCanvas_ * Vec3(screen.x, screenSize().y - screen.y, 1.0f);
    return {q.x, pixelSize().y - q.y};
}

void Canvas::reflect(Reflector<Canvas>& r) {
    r.field("renderMode", &Canvas::renderMode).field("sortingOrder", &Canvas::sortingOrder);
}

}  // namespace host
