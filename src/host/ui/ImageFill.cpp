/*
 * Cuts a rect and its texture area into the axis-aligned pieces that a fill amount shows. pieces
 * first collects parts of a unit square with y up, then toPiece maps each to draw-list pixels and
 * matching uv. For a radial fill, Radial splits the square into quarters in sweep order: those
 * fully swept become one piece, and the one holding the sweep's edge becomes thin columns.
 */
#include "host/ui/ImageFill.h"

#include <algorithm>
#include <cmath>

namespace host {

namespace {

// Fill geometry works in the unit square with y up; Piece() maps a part of it back.
struct Unit {
    float x0, y0, x1, y1;
};

// The same fractions cut both rects, so the texture does not stretch. Both have y down, hence the
// flip: a unit part from y 0 to 0.25 starts 0.75 of the way down.
ImageFill::Piece toPiece(const Rect& rect, const Rect& uv, const Unit& u) {
    return {{rect.x + u.x0 * rect.width, rect.y + (1.0f - u.y1) * rect.height, (u.x1 - u.x0) * rect.width,
             (u.y1 - u.y0) * rect.height},
            {uv.x + u.x0 * uv.width, uv.y + (1.0f - u.y1) * uv.height, (u.x1 - u.x0) * uv.width,
             (u.y1 - u.y0) * uv.height}};
}

Vec2 rotated(Vec2 v, float degrees) {
    float r = degrees * math::kDegToRad;
    float c = std::cos(r);
    float s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

Vec2 startDirection(ImageFill::Origin origin) {
    switch (origin) {
        case ImageFill::Origin::Bottom:
            return {0.0f, -1.0f};
        case ImageFill::Origin::Right:
            return {1.0f, 0.0f};
        case ImageFill::Origin::Top:
            return {0.0f, 1.0f};
        case ImageFill::Origin::Left:
            return {-1.0f, 0.0f};
    }
    return {0.0f, 1.0f};
}

class Radial {
public:
    // Angles are counterclockwise in y-up space, so a clockwise sweep takes sense -1.
    Radial(ImageFill::Origin origin, bool clockwise, float amount)
        : start_(startDirection(origin)), sense_(clockwise ? -1.0f : 1.0f), sweep_(amount * 360.0f) {}

    // Degrees swept from the start direction to reach p, in [0, 360).
    float angleOf(Vec2 p) const {
        Vec2 v = p - Vec2(0.5f);
        // The cross and dot products give the signed angle from the start direction; sense_ makes
        // it grow along the sweep.
        float a = std::atan2(start_.x * v.y - start_.y * v.x, glm::dot(start_, v)) * math::kRadToDeg * sense_;
        return a < 0.0f ? a + 360.0f : a;
    }
    bool filled(Vec2 p) const { return angleOf(p) < sweep_; }

    Unit quarter(int k) const {
        // The diagonal in the middle of the k-th 90 degrees picks the quarter by its signs. From
        // Bottom clockwise, k = 0 gives about (-0.71, -0.71), the lower left.
        Vec2 mid = rotated(start_, sense_ * (90.0f * k + 45.0f));
        float x0 = mid.x > 0.0f ? 0.5f : 0.0f;
        float y0 = mid.y > 0.0f ? 0.5f : 0.0f;
        return {x0, y0, x0 + 0.5f, y0 + 0.5f};
    }

    // Columns of the partly filled quarter: on each, the filled run is one interval ending at
    // the quarter's edge, cut where the sweep's boundary ray crosses the column's middle.
    void partial(const Unit& q, int columns, std::vector<Unit>& out) const {
        Vec2 d = rotated(start_, sense_ * sweep_);
        for (int i = 0; i < columns; ++i) {
            float x0 = q.x0 + (q.x1 - q.x0) * i / columns;
            float x1 = q.x0 + (q.x1 - q.x0) * (i + 1) / columns;
            float xc = 0.5f * (x0 + x1);
            float cut = q.y1;
            // For a 45 degree sweep from Bottom clockwise, the column at xc 0.25 is cut at y 0.25.
            // A nearly vertical ray has no usable crossing, so the column stays whole.
            if (std::abs(d.x) > 1e-6f) cut = std::clamp(0.5f + (xc - 0.5f) / d.x * d.y, q.y0, q.y1);
            for (auto [y0, y1] : {std::pair{q.y0, cut}, std::pair{cut, q.y1}}) {
                // Testing the middle of each run tells which side of the cut is filled; empty runs
                // are dropped.
                if (y1 - y0 > 1e-6f && filled({xc, 0.5f * (y0 + y1)})) out.push_back({x0, y0, x1, y1});
            }
        }
    }

private:
    Vec2 start_;
    float sense_;
    float sweep_;  // degrees
};

}  // namespace

void ImageFill::pieces(const Rect& rect, const Rect& uv, Method method, Origin origin, float amount, bool clockwise,
                       float stripWidth, std::vector<Piece>& out) {
    amount = math::clamp01(amount);
    // Nothing to show adds no pieces; out is appended to, not cleared.
    if (amount <= 0.0f || rect.width <= 0.0f || rect.height <= 0.0f) return;
    std::vector<Unit> units;
    switch (method) {
        case Method::Horizontal:
            // Any origin but Right fills from the left.
            units.push_back(origin == Origin::Right ? Unit{1.0f - amount, 0.0f, 1.0f, 1.0f}
                                                    : Unit{0.0f, 0.0f, amount, 1.0f});
            break;
        case Method::Vertical:
            units.push_back(origin == Origin::Top ? Unit{0.0f, 1.0f - amount, 1.0f, 1.0f}
                                                  : Unit{0.0f, 0.0f, 1.0f, amount});
            break;
        case Method::Radial360: {
            // A full circle needs no cutting, so one quad does.
            if (amount >= 1.0f) {
                units.push_back({0.0f, 0.0f, 1.0f, 1.0f});
                break;
            }
            Radial radial(origin, clockwise, amount);
            // A quarter is half the rect wide: 100 px at strips of 1.5 px gives ceil(33.3) = 34
            // columns.
            int columns = std::max(1, static_cast<int>(std::ceil(rect.width * 0.5f / std::max(stripWidth, 0.25f))));
            for (int k = 0; k < 4; ++k) {
                float from = 90.0f * k;
                float sweep = amount * 360.0f;
                // An amount of 0.6 sweeps 216 degrees: quarters 0 and 1 are whole, quarter 2 is
                // partial from 180, and quarter 3 is skipped.
                if (sweep >= from + 90.0f)
                    units.push_back(radial.quarter(k));
                else if (sweep > from)
                    radial.partial(radial.quarter(k), columns, units);
            }
            break;
        }
    }
    for (const Unit& u : units) out.push_back(toPiece(rect, uv, u));
}

}  // namespace host
