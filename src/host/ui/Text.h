#pragma once

#include <string>
#include <string_view>

#include "host/ui/Graphic.h"
#include "host/ui/TextLayout.h"

namespace host {

template <class T>
class Reflector;

// A label in DejaVu Sans: plain or rich text (RichText tags), aligned in the element's rect and
// wrapped at its width. Text does not take presses unless raycastTarget is turned on, so a label
// over a button leaves the press to the button.
class Text final : public Graphic {
public:
    enum class Alignment {
        UpperLeft,
        UpperCenter,
        UpperRight,
        MiddleLeft,
        MiddleCenter,
        MiddleRight,
        LowerLeft,
        LowerCenter,
        LowerRight
    };
    enum class FontStyle { Normal, Bold };

    Text() { raycastTarget = false; }

    // The fields scene files set.
    static void reflect(Reflector<Text>& r);

    const std::string& text() const { return text_; }
    void setText(std::string_view text) { text_ = text; }

    float fontSize = 14.0f;  // canvas units
    FontStyle fontStyle = FontStyle::Normal;
    Alignment alignment = Alignment::UpperLeft;
    bool richText = true;
    bool wrap = true;          // break lines at the rect's width
    float lineSpacing = 1.0f;  // times the font's line height
    // Keeps a label readable over grass, sand and snow: a drop shadow and an outline, each drawn
    // only when its colour is not transparent.
    Color shadowColor{0.0f, 0.0f, 0.0f, 0.0f};
    Vec2 shadowOffset{1.5f, -1.5f};  // canvas units, y up
    Color outlineColor{0.0f, 0.0f, 0.0f, 0.0f};
    float outlineWidth = 1.0f;  // canvas units

    // The lines as they are drawn at a scale (px per canvas unit) within a width (px, 0: none).
    const TextLayout& layoutFor(float pixelsPerUnit, float maxWidth);
    // Size the text needs unwrapped, canvas units.
    Vec2 preferredSize();

    void populate(UiDrawContext& context, const Rect& canvasRect) override;

private:
    std::vector<TextSpan> spans() const;

    std::string text_;
    // The last layout and what it was made from.
    TextLayout layout_;
    std::string laidText_;
    float laidScale_ = -1.0f;
    float laidWidth_ = -1.0f;
    TextSpan laidStyle_;
    bool laidRich_ = false;
    bool laidWrap_ = false;
    float laidSpacing_ = 0.0f;
};

}  // namespace host
