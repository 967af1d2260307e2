/*
 * Turns a grid of heights into a Bullet heightfield shape and answers height queries from the same
 * grid. Setting heights and building a shape both refresh the cached lowest and highest sample,
 * and shapeOrigin reads that cache, so it has to be asked after one of them has run. Queries read
 * the height array directly and need no shape.
 */
#include "host/physics/TerrainCollider.h"

#include <algorithm>

#include "host/content/Reflect.h"
#include "host/core/Log.h"
#include "host/core/Transform.h"
#include "host/physics/detail/TerrainShape.h"

namespace host {

void TerrainCollider::reflect(Reflector<TerrainCollider>& r) {
    using T = TerrainCollider;
    r.base<Collider>().field("samplesX", &T::samplesX_).field("samplesZ", &T::samplesZ_);
    r.field("spacing", &T::spacing_).field("heights", &T::heights_);
}

void TerrainCollider::setHeights(int samplesX, int samplesZ, Vec2 spacing, std::vector<float> heights) {
    samplesX_ = samplesX;
    samplesZ_ = samplesZ;
    spacing_ = spacing;
    heights_ = std::move(heights);
    measure();
    shapeChanged();
}

bool TerrainCollider::valid() const {
    // The two minimum checks come first, so negative counts never reach the size_t product, which
    // is widened before multiplying to keep large grids from overflowing int.
    return samplesX_ >= 2 && samplesZ_ >= 2 && heights_.size() == static_cast<size_t>(samplesX_) * samplesZ_;
}

void TerrainCollider::measure() const {
    minHeight_ = heights_.empty() ? 0 : *std::min_element(heights_.begin(), heights_.end());
    maxHeight_ = heights_.empty() ? 0 : *std::max_element(heights_.begin(), heights_.end());
}

float TerrainCollider::height(int x, int z) const {
    if (!valid()) return 0;
    x = std::clamp(x, 0, samplesX_ - 1);
    z = std::clamp(z, 0, samplesZ_ - 1);
    return heights_[static_cast<size_t>(z) * samplesX_ + x];
}

std::optional<float> TerrainCollider::sampleHeight(Vec3 worldPoint) const {
    const Transform* t = transform();
    if (!t || !valid()) return std::nullopt;
    const Vec3 local = t->inverseTransformPoint(worldPoint);
    const Vec2 cell = spacing();
    const float gx = local.x / cell.x, gz = local.z / cell.y;
    // The point's own y plays no part: only its x and z in the object's frame pick the cell, so a
    // point far above the ground gets the same answer as one on it.
    if (gx < 0 || gz < 0 || gx > samplesX_ - 1 || gz > samplesZ_ - 1) return std::nullopt;
    // The last sample has no cell of its own. With 5 samples, gx = 4 becomes x = 3 with fx = 1, so
    // x + 1 stays inside the grid.
    const int x = std::min(static_cast<int>(gx), samplesX_ - 2);
    const int z = std::min(static_cast<int>(gz), samplesZ_ - 2);
    const float fx = gx - x, fz = gz - z;
    const float h00 = height(x, z), h10 = height(x + 1, z), h01 = height(x, z + 1), h11 = height(x + 1, z + 1);
    // Split along (x + 1, z)-(x, z + 1): below it the triangle with h00, above it the one with h11.
    const float h = fx + fz <= 1 ? h00 + (h10 - h00) * fx + (h01 - h00) * fz
                                 : h11 + (h01 - h11) * (1 - fx) + (h10 - h11) * (1 - fz);
    return t->transformPoint(Vec3(local.x, h, local.z)).y;
}

std::unique_ptr<btCollisionShape> TerrainCollider::createShape(Vec3 scale) const {
    if (samplesX_ == 0 && heights_.empty()) return nullptr;  // not filled in yet
    if (!valid()) {
        log::warning("terrain collider '{}' has no valid height grid ({} x {} samples, {} heights)", name(), samplesX_,
                     samplesZ_, heights_.size());
        return nullptr;
    }
    // Fields bound through reflect can be filled without setHeights, so the height range is taken
    // again here before the shape needs it.
    measure();
    const Vec2 cell = spacing();
    auto shape = std::make_unique<bullet::TerrainShape>(std::make_shared<const std::vector<float>>(heights_), samplesX_,
                                                        samplesZ_, minHeight_, maxHeight_);
    // The shape is given no spacing, so it travels in the scaling: 2 m spacing on an object scaled
    // by 3 puts samples 6 m apart. Heights are already metres and take only scale.y.
    shape->setLocalScaling(btVector3(cell.x * scale.x, scale.y, cell.y * scale.z));
    shape->buildAccelerator();
    return shape;
}

Vec3 TerrainCollider::shapeOrigin(Vec3 scale) const {
    // Five samples 2 m apart span 8 m, so the middle lies at (5 - 1) * 2 * 0.5 = 4 m before
    // scaling.
    const Vec2 cell = spacing();
    return Vec3((samplesX_ - 1) * cell.x * 0.5f, (minHeight_ + maxHeight_) * 0.5f, (samplesZ_ - 1) * cell.y * 0.5f) *
           scale;
}

}  // namespace host
