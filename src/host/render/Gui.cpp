/*
 * Collects immediate-mode GUI drawing into one 2D list shared by the whole program. Colour, matrix
 * and the recording flag sit beside it in a single static, and each drawing call reads them as it
 * runs, so they must be set first. Resetting the state leaves the list and the flag alone.
 */
#include "host/render/Gui.h"

#include "host/render/Font.h"

namespace host {

namespace {

struct State {
    DrawList2D list;
    Color colour{1.0f};
    Mat3 matrix{1.0f};
    bool recording = true;
};

State& state() {
    static State s;
    return s;
}

}  // namespace

Color Gui::color() { return state().colour; }
void Gui::setColor(const Color& colour) { state().colour = colour; }
const Mat3& Gui::matrix() { return state().matrix; }
void Gui::setMatrix(const Mat3& matrix) { state().matrix = matrix; }

// With column vectors the left-hand factor acts last, so the pivot is measured after the matrix
// already set, not before it.
void Gui::rotateAroundPivot(float degrees, Vec2 pivot) {
    state().matrix = DrawList2D::rotationAbout(pivot, degrees) * state().matrix;
}

DrawList2D& Gui::drawList() { return state().list; }

void Gui::resetState() {
    state().colour = Color(1.0f);
    state().matrix = Mat3(1.0f);
}

void Gui::setRecording(bool on) { state().recording = on; }
bool Gui::recording() { return state().recording; }

void Gui::drawTexture(const Rect& position, const Texture& texture, ScaleMode mode, bool /*alphaBlend*/,
                      float imageAspect, const Color& tint) {
    if (!state().recording) return;
    // Leaves before the divisions below; negative sizes go on, which is why box takes the absolute
    // ratio.
    if (position.width == 0.0f || position.height == 0.0f) return;
    float image = imageAspect > 0.0f ? imageAspect : static_cast<float>(texture.width()) / texture.height();
    float box = std::abs(position.width / position.height);
    Rect rect = position;
    Rect uv{0.0f, 0.0f, 1.0f, 1.0f};
    if (mode == ScaleMode::ScaleAndCrop) {
        if (image > box) {
            // A 2:1 image in a square box gives a width of 0.5 and x of 0.25, so its middle half
            // fills the box.
            uv.width = box / image;
            uv.x = (1.0f - uv.width) * 0.5f;
        } else {
            uv.height = image / box;
            uv.y = (1.0f - uv.height) * 0.5f;
        }
    } else if (mode == ScaleMode::ScaleToFit) {
        if (image > box) {
            // A 2:1 image in a 100 by 100 box becomes 50 high and moves down 25.
            rect.height = position.width / image;
            rect.y += (position.height - rect.height) * 0.5f;
        } else {
            rect.width = position.height * image;
            rect.x += (position.width - rect.width) * 0.5f;
        }
    }
    State& s = state();
    s.list.pushTransform(s.matrix);
    s.list.addImage(rect, texture, s.colour * tint, uv);
    s.list.popTransform();
}

void Gui::label(const Rect& position, std::string_view text, int fontSize) {
    if (!state().recording) return;
    State& s = state();
    s.list.pushTransform(s.matrix);
    // Clip and transform nest, so they are popped in reverse order.
    s.list.pushClip(position);
    s.list.addText(Font::standard(fontSize), text, {position.x, position.y}, s.colour);
    s.list.popClip();
    s.list.popTransform();
}

}  // namespace host
