/*
 * Stores each line as two vertices and two indices, so lineCount() is half the index count.
 */
#include "host/render/DebugLines.h"

namespace host {

void DebugLines::line(Vec3 a, Vec3 b, const Color& colour) {
    auto base = static_cast<std::uint32_t>(vertices_.size());
    vertices_.push_back({a, {0.0f, 0.0f}, colour});
    vertices_.push_back({b, {1.0f, 0.0f}, colour});
    indices_.push_back(base);
    indices_.push_back(base + 1);
}

void DebugLines::box(Vec3 min, Vec3 max, const Color& colour) {
    auto corner = [&](int i) { return Vec3(i & 1 ? max.x : min.x, i & 2 ? max.y : min.y, i & 4 ? max.z : min.z); };
    for (int i = 0; i < 8; ++i) {
        for (int bit : {1, 2, 4}) {
            // Joins corners that differ in one bit, from the unset side only, so no edge repeats:
            // corner 0 goes to 1, 2 and 4, corner 7 to none.
            if (!(i & bit)) line(corner(i), corner(i | bit), colour);
        }
    }
}

void DebugLines::clear() {
    vertices_.clear();
    indices_.clear();
}

}  // namespace host
