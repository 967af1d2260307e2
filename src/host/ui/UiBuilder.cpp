/*
 * Creates ready-made UI elements as scene objects, so code can build a screen without a scene
 * file. element makes the object and its RectTransform, withElement adds one component on top, and
 * the composite builders nest these for backgrounds, captions and handles. Controls are added to
 * their background object after its child objects exist, and where a control has part references
 * they are filled in last. Each builder returns the main component, through which callers reach
 * the object for further changes.
 */
#include "host/ui/UiBuilder.h"

#include "host/core/World.h"
#include "host/ui/Button.h"
#include "host/ui/Canvas.h"
#include "host/ui/CanvasScaler.h"
#include "host/ui/FixedJoystick.h"
#include "host/ui/FloatingJoystick.h"
#include "host/ui/Image.h"
#include "host/ui/InputField.h"
#include "host/ui/Slider.h"
#include "host/ui/Text.h"

namespace host {

namespace {

// A component added after the element's RectTransform, so its OnCreate sees the layout.
template <class T>
T& withElement(Transform& parent, std::string name, const UiBuilder::Place& place) {
    // name is moved because element takes it by value; the object is then reached through the
    // RectTransform that element returns.
    return UiBuilder::element(parent, std::move(name), place).sceneObject()->addComponent<T>();
}

const Color kTrack{0.25f, 0.25f, 0.25f, 0.8f};
const Color kKnob{0.9f, 0.9f, 0.9f, 1.0f};

}  // namespace

// The scaler is configured before the Canvas is added, so its settings are already in place when
// the canvas is created.
Canvas& UiBuilder::screenCanvas(World& world, std::string name, Vec2 referenceResolution, float match) {
    SceneObject& o = world.createObject(std::move(name));
    o.addComponent<RectTransform>();
    auto& scaler = o.addComponent<CanvasScaler>();
    scaler.uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler.referenceResolution = referenceResolution;
    scaler.matchWidthOrHeight = match;
    return o.addComponent<Canvas>();
}

Canvas& UiBuilder::worldCanvas(World& world, std::string name, Transform* parent, Vec2 size, float metresPerUnit) {
    SceneObject& o = world.createObject(std::move(name), parent);
    auto& rt = o.addComponent<RectTransform>();
    rt.sizeDelta = size;
    // Layout stays in canvas units and the scale turns them into metres: a size of 200 x 100 at
    // 0.01 becomes 2 m x 1 m under an unscaled parent.
    o.transform().setLocalScale(Vec3(metresPerUnit));
    Canvas& canvas = o.addComponent<Canvas>();
    canvas.renderMode = Canvas::RenderMode::WorldSpace;
    return canvas;
}

// The new object joins the parent's own world, so no world has to be passed in.
RectTransform& UiBuilder::element(Transform& parent, std::string name, const Place& place) {
    SceneObject& o = parent.sceneObject()->world().createObject(std::move(name), &parent);
    auto& rt = o.addComponent<RectTransform>();
    rt.anchorMin = place.anchorMin;
    rt.anchorMax = place.anchorMax;
    rt.pivot = place.pivot;
    rt.anchoredPosition = place.position;
    rt.sizeDelta = place.size;
    return rt;
}

Image& UiBuilder::image(Transform& parent, std::string name, const Place& place, Color colour) {
    Image& image = withElement<Image>(parent, std::move(name), place);
    image.color = colour;
    return image;
}

Text& UiBuilder::text(Transform& parent, std::string name, const Place& place, std::string content, float fontSize) {
    Text& t = withElement<Text>(parent, std::move(name), place);
    t.setText(content);
    t.fontSize = fontSize;
    return t;
}

Button& UiBuilder::button(Transform& parent, std::string name, const Place& place, std::string label) {
    Image& background = image(parent, std::move(name), place);
    Text& caption =
        text(background.sceneObject()->transform(), "Text", Place::fill(), std::move(label), place.size.y * 0.5f);
    caption.alignment = Text::Alignment::MiddleCenter;
    caption.color = colors::kBlack;
    // The Button sits on the background's object. The caption above it takes no presses, since
    // Text turns raycastTarget off in its constructor.
    return background.sceneObject()->addComponent<Button>();
}

Slider& UiBuilder::slider(Transform& parent, std::string name, const Place& place) {
    Image& background = image(parent, std::move(name), place, kTrack);
    Transform& root = background.sceneObject()->transform();
    // The fill and handle each get a parent covering the whole slider, because their anchors are
    // fractions of the parent's rect. Slider also measures pointer positions against the handle's
    // parent, so the handle area defines the track.
    RectTransform& fillArea = element(root, "Fill Area", Place::fill());
    Image& fill = image(fillArea.sceneObject()->transform(), "Fill", Place::fill(), colors::kGreen);
    RectTransform& handleArea = element(root, "Handle Slide Area", Place::fill());
    // The knob is as wide as the slider is tall: a slider 20 units high gets a knob 20 units wide.
    float knob = place.size.y;
    Image& handle = image(handleArea.sceneObject()->transform(), "Handle", {{0, 0}, {0, 1}, {0, 0}, {knob, 0}}, kKnob);
    Slider& slider = background.sceneObject()->addComponent<Slider>();
    // The references are set after the component is added. Slider skips parts that are null, and
    // its OnUpdate places them once they are known.
    slider.fillRect = Ref<RectTransform>(fill.getComponent<RectTransform>());
    slider.handleRect = Ref<RectTransform>(handle.getComponent<RectTransform>());
    // The knob is the target graphic here, not the background on which the component sits.
    slider.targetGraphic = Ref<Graphic>(&handle);
    return slider;
}

InputField& UiBuilder::inputField(Transform& parent, std::string name, const Place& place, std::string placeholder) {
    Image& background = image(parent, std::move(name), place);
    Transform& root = background.sceneObject()->transform();
    float size = place.size.y * 0.5f;
    // The typed text and the hint share one place, font size and alignment, so the hint appears
    // exactly where typing will.
    Text& shown = text(root, "Text", Place::fill(8.0f), "", size);
    shown.alignment = Text::Alignment::MiddleLeft;
    shown.color = colors::kBlack;
    // A long entry runs on in one line instead of breaking at the field's width.
    shown.wrap = false;
    Text& hint = text(root, "Placeholder", Place::fill(8.0f), std::move(placeholder), size);
    hint.alignment = Text::Alignment::MiddleLeft;
    hint.color = Color(0.0f, 0.0f, 0.0f, 0.5f);
    InputField& field = background.sceneObject()->addComponent<InputField>();
    field.textComponent = Ref<Text>(&shown);
    field.placeholder = Ref<Text>(&hint);
    return field;
}

FixedJoystick& UiBuilder::fixedJoystick(Transform& parent, std::string name, const Place& place) {
    Image& ring = image(parent, std::move(name), place, kTrack);
    // The knob is centred and 0.4 times the ring's size, so a ring of 200 has a knob of 80. The
    // joystick is added once this child exists and is handed no reference to it here.
    image(ring.sceneObject()->transform(), "Handle", Place::at(Vec2(0.5f), Vec2(0.0f), place.size * 0.4f), kKnob);
    return ring.sceneObject()->addComponent<FixedJoystick>();
}

FloatingJoystick& UiBuilder::floatingJoystick(Transform& parent, std::string name, const Place& zone, Vec2 ringSize) {
    // The zone is an Image in a clear colour, so it has a graphic to receive presses without being
    // seen.
    Image& area = image(parent, std::move(name), zone, colors::kClear);
    Image& ring =
        image(area.sceneObject()->transform(), "Background", Place::at(Vec2(0.5f), Vec2(0.0f), ringSize), kTrack);
    // The ring and knob lie over the zone; turning their raycasts off leaves presses to the zone,
    // whose object carries the joystick.
    ring.raycastTarget = false;
    Image& knob =
        image(ring.sceneObject()->transform(), "Handle", Place::at(Vec2(0.5f), Vec2(0.0f), ringSize * 0.4f), kKnob);
    knob.raycastTarget = false;
    return area.sceneObject()->addComponent<FloatingJoystick>();
}

}  // namespace host
