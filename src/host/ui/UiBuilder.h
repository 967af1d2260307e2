#pragma once

#include <string>

#include "host/core/Math.h"

namespace host {

class Button;
class Canvas;
class FixedJoystick;
class FloatingJoystick;
class Image;
class InputField;
class RectTransform;
class SceneObject;
class Slider;
class Text;
class Transform;
class World;

// Builds common UI pieces in code (game screens made in code, tests). Each piece is an object
// with a RectTransform under the given parent, laid out by a Place.
class UiBuilder final {
public:
    // Anchors, pivot, position and size of a new element (RectTransform fields).
    struct Place {
        Vec2 anchorMin{0.5f};
        Vec2 anchorMax{0.5f};
        Vec2 position{0.0f};  // canvas units
        Vec2 size{100.0f};    // canvas units (added to the anchors' span)
        Vec2 pivot{0.5f};

        // Size at a point of the parent (0..1 each way), the pivot there too.
        static Place at(Vec2 anchor, Vec2 position, Vec2 size) { return {anchor, anchor, position, size, anchor}; }
        // The parent's whole rect, inset by a margin (canvas units).
        static Place fill(float margin = 0.0f) {
            return {Vec2(0.0f), Vec2(1.0f), Vec2(0.0f), Vec2(-2.0f * margin), Vec2(0.5f)};
        }
    };

    // A screen-space canvas scaling a reference resolution to the screen (match 0 width, 1 height).
    static Canvas& screenCanvas(World& world, std::string name, Vec2 referenceResolution = {1280, 720},
                                float matchWidthOrHeight = 0.5f);
    // A world-space canvas of size units under parent, each unit metresPerUnit m.
    static Canvas& worldCanvas(World& world, std::string name, Transform* parent, Vec2 size, float metresPerUnit);

    static RectTransform& element(Transform& parent, std::string name, const Place& place);
    static Image& image(Transform& parent, std::string name, const Place& place, Color colour = Color(1.0f));
    static Text& text(Transform& parent, std::string name, const Place& place, std::string text,
                      float fontSize = 24.0f);
    // An image with a button and a centred label child "Text".
    static Button& button(Transform& parent, std::string name, const Place& place, std::string label);
    // Background image, "Fill Area/Fill" and "Handle Slide Area/Handle", left to right.
    static Slider& slider(Transform& parent, std::string name, const Place& place);
    // Background image, "Text" and "Placeholder" labels.
    static InputField& inputField(Transform& parent, std::string name, const Place& place,
                                  std::string placeholder = "");
    // A ring image taking presses, with a "Handle" knob child.
    static FixedJoystick& fixedJoystick(Transform& parent, std::string name, const Place& place);
    // A transparent touch zone with a "Background" ring (ringSize units) and its "Handle".
    static FloatingJoystick& floatingJoystick(Transform& parent, std::string name, const Place& zone,
                                              Vec2 ringSize = {160, 160});
};

}  // namespace host
