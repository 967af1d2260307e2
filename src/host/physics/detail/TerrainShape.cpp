/*
 * Looks up heights and normals on the heightfield. A local point is turned into grid coordinates,
 * then a cell, then one of the cell's two triangles, where the height is interpolated.
 */
#include "host/physics/detail/TerrainShape.h"

#include <algorithm>
#include <cmath>

namespace host::bullet {

// The base class is initialised first, so it takes the data pointer before the shared pointer is
// moved; the vector itself stays put.
TerrainShape::TerrainShape(std::shared_ptr<const std::vector<float>> heights, int samplesX, int samplesZ,
                           float minHeight, float maxHeight)
    : btHeightfieldTerrainShape(samplesX, samplesZ, heights->data(), minHeight, maxHeight, 1, false),
      heights_(std::move(heights)) {}

btVector3 TerrainShape::vertexAt(int x, int z) const {
    btVector3 v;
    getVertex(x, z, v);
    return v;
}

bool TerrainShape::surface(btScalar localX, btScalar localZ, btScalar& height, btVector3& normal) const {
    const btScalar gx = gridX(localX), gz = gridZ(localZ);
    // Written as a negation so that NaN coordinates also fail.
    if (!(gx >= 0 && gz >= 0 && gx <= m_width && gz <= m_length)) return false;
    // The far edge belongs to the last cell: with 5 samples, gx = 4 gives x = 3 and fx = 1.
    const int x = std::min(static_cast<int>(gx), m_heightStickWidth - 2);
    const int z = std::min(static_cast<int>(gz), m_heightStickLength - 2);
    const btScalar fx = gx - x, fz = gz - z;
    // The cell is split along (x + 1, z)-(x, z + 1), as Bullet's own triangles.
    btVector3 a, b, c;
    btScalar u, v;  // weights of b and c from a
    if (fx + fz <= 1) {
        a = vertexAt(x, z), b = vertexAt(x + 1, z), c = vertexAt(x, z + 1);
        u = fx, v = fz;
    } else {
        // Weights count back from the opposite corner: fx = 0.75, fz = 0.5 gives u = 0.25, v =
        // 0.5.
        a = vertexAt(x + 1, z + 1), b = vertexAt(x, z + 1), c = vertexAt(x + 1, z);
        u = 1 - fx, v = 1 - fz;
    }
    height = a.y() + (b.y() - a.y()) * u + (c.y() - a.y()) * v;
    normal = (c - a).cross(b - a);
    const btScalar len = normal.length();
    // The height is already written here, so the outputs count only when the result is true.
    if (len <= SIMD_EPSILON) return false;
    normal /= len;
    if (normal.y() < 0) normal = -normal;
    return true;
}

}  // namespace host::bullet
