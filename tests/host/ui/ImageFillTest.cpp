/*
 * Checks how a partly filled image is cut into axis-aligned pieces, each with a screen rect and a
 * matching texture rect. Radial fills are compared by total area with an exact formula and by
 * sample points for their start and direction, while linear fills are compared rect by rect. The
 * last test goes through a whole UI frame and counts the quads that each image type puts in the
 * draw list.
 */
#include <gtest/gtest.h>

#include "UiTestWorld.h"
#include "host/render/DrawList2D.h"
#include "host/ui/Image.h"
#include "host/ui/ImageFill.h"

using namespace host;
using uitest::UiTestWorld;
using Place = UiBuilder::Place;
using Method = ImageFill::Method;
using Origin = ImageFill::Origin;

namespace {

// Plain sum of the piece areas: overlapping pieces count twice, so overlap shows up as too large a
// share.
float area(const std::vector<ImageFill::Piece>& pieces) {
    float a = 0.0f;
    for (const auto& p : pieces) a += p.rect.width * p.rect.height;
    return a;
}

bool covered(const std::vector<ImageFill::Piece>& pieces, Vec2 p) {
    for (const auto& piece : pieces) {
        const Rect& r = piece.rect;
        // Left and top edges are inside, right and bottom ones outside, so a point on an edge
        // shared by two pieces belongs to just one.
        if (p.x >= r.x && p.x < r.x + r.width && p.y >= r.y && p.y < r.y + r.height) return true;
    }
    return false;
}

// Share of a square swept by a ray turning `turns` of a full turn about its centre from the
// middle of an edge: each eighth of a turn sweeps a triangle on one side of a corner.
float sweptShare(float turns) {
    float total = 0.0f;
    for (int eighth = 0; eighth < 8 && eighth < turns * 8.0f; ++eighth) {
        float a = std::min(1.0f, turns * 8.0f - eighth) * math::kPi / 4.0f;
        // A full triangle is 1/8 of the square. Even eighths start at an edge's middle and grow as
        // tan(a); odd ones start at a corner and mirror that. For 0.4 turns, three are full and
        // the fourth is at 9 degrees: (3 + 1 - tan(36°)) / 8 = 0.409.
        total += (eighth % 2 == 0 ? std::tan(a) : 1.0f - std::tan(math::kPi / 4.0f - a)) / 8.0f;
    }
    return total;
}

TEST(ImageFill, RadialCoversItsShareOfTheRect) {
    const Rect rect{0, 0, 200, 200};
    // A square looks the same from each edge and in a mirror, so one expected share serves all
    // origins and both directions.
    for (Origin origin : {Origin::Bottom, Origin::Right, Origin::Top, Origin::Left}) {
        for (bool clockwise : {true, false}) {
            for (float amount : {0.1f, 0.25f, 0.4f, 0.5f, 0.66f, 0.9f, 1.0f}) {
                std::vector<ImageFill::Piece> pieces;
                ImageFill::pieces(rect, {0, 0, 1, 1}, Method::Radial360, origin, amount, clockwise, 1.0f, pieces);
                EXPECT_NEAR(area(pieces) / (200 * 200), sweptShare(amount), 0.005f)
                    << int(origin) << " clockwise " << clockwise << " amount " << amount;
            }
        }
    }
}

TEST(ImageFill, RadialStartsAtItsOriginAndTurnsItsWay) {
    const Rect rect{0, 0, 100, 100};  // y down: the top edge is y = 0
    std::vector<ImageFill::Piece> cw;
    ImageFill::pieces(rect, {0, 0, 1, 1}, Method::Radial360, Origin::Top, 0.25f, true, 1.0f, cw);
    EXPECT_TRUE(covered(cw, {75, 25}));  // clockwise from the top: the top-right quarter
    // The mirror image of the point above, which a fill turning the wrong way would cover.
    EXPECT_FALSE(covered(cw, {25, 25}));
    std::vector<ImageFill::Piece> ccw;
    ImageFill::pieces(rect, {0, 0, 1, 1}, Method::Radial360, Origin::Bottom, 0.125f, false, 1.0f, ccw);
    EXPECT_TRUE(covered(ccw, {60, 95}));  // counter-clockwise from the bottom: towards the right
    EXPECT_FALSE(covered(ccw, {40, 95}));
    // This point is past the bottom-right corner's diagonal, in the second eighth, so an eighth of
    // a turn must stop short of it.
    EXPECT_FALSE(covered(ccw, {95, 60}));
}

TEST(ImageFill, LinearFillsCutTheRectAndTheTexture) {
    const Rect rect{10, 20, 100, 50};
    // The image uses the right half of its texture, so the cut must be taken within that half: a
    // quarter fill spans 0.5 * 0.25 = 0.125 in u.
    const Rect uv{0.5f, 0.0f, 0.5f, 1.0f};
    struct Case {
        Method method;
        Origin origin;
        Rect piece;
        Rect uv;
    };
    // Right and Bottom fills start three quarters along, as y runs down: x = 10 + 75 = 85 and y =
    // 20 + 37.5 = 57.5.
    for (const Case& c : {Case{Method::Horizontal, Origin::Left, {10, 20, 25, 50}, {0.5f, 0, 0.125f, 1}},
                          Case{Method::Horizontal, Origin::Right, {85, 20, 25, 50}, {0.875f, 0, 0.125f, 1}},
                          Case{Method::Vertical, Origin::Bottom, {10, 57.5f, 100, 12.5f}, {0.5f, 0.75f, 0.5f, 0.25f}},
                          Case{Method::Vertical, Origin::Top, {10, 20, 100, 12.5f}, {0.5f, 0, 0.5f, 0.25f}}}) {
        std::vector<ImageFill::Piece> pieces;
        ImageFill::pieces(rect, uv, c.method, c.origin, 0.25f, true, 1.0f, pieces);
        ASSERT_EQ(pieces.size(), 1u);
        EXPECT_EQ(pieces[0].rect, c.piece);
        EXPECT_EQ(pieces[0].uv, c.uv);
    }
    std::vector<ImageFill::Piece> none;
    ImageFill::pieces(rect, uv, Method::Radial360, Origin::Top, 0.0f, true, 1.0f, none);
    EXPECT_TRUE(none.empty());
}

TEST(Image, TypesDrawTheirQuads) {
    UiTestWorld w;
    Image& image = UiBuilder::image(w.root(), "gauge", Place::at({0, 0}, {0, 0}, {64, 64}), colors::kRed);
    auto quads = [&] {
        // The draw list reflects the image as of the last frame, so a frame has to run after each
        // change before counting.
        w.frames();
        return w.services.ui.drawList().quadCount();
    };
    EXPECT_EQ(quads(), 1u);
    image.type = Image::Type::Filled;
    image.fillMethod = ImageFill::Method::Horizontal;
    image.setFillAmount(1.7f);
    EXPECT_FLOAT_EQ(image.fillAmount(), 1.0f);
    image.setFillAmount(0.0f);
    EXPECT_EQ(quads(), 0u);
    image.type = Image::Type::Sliced;
    image.sprite.texture = Texture::solid(colors::kWhite);
    // A border on all four sides cuts the image into 3 x 3 quads. The fill amount is still 0 here,
    // which shows that a sliced image ignores it.
    image.sprite.border = Vec4(0.25f);
    EXPECT_EQ(quads(), 9u);
    EXPECT_EQ(w.services.ui.drawList().commands()[0].texture, image.sprite.texture.get());
}

}  // namespace
