#pragma once

#include <memory>
#include <vector>

#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>

namespace host::bullet {

// Bullet's heightfield holding on to the heights it reads in place, with the surface lookups
// the box contact algorithm needs. Local frame: centred on the bounding box, scaling applied.
class TerrainShape final : public btHeightfieldTerrainShape {
public:
    TerrainShape(std::shared_ptr<const std::vector<float>> heights, int samplesX, int samplesZ, float minHeight,
                 float maxHeight);

    int samplesX() const { return m_heightStickWidth; }
    int samplesZ() const { return m_heightStickLength; }
    btVector3 vertexAt(int x, int z) const;
    // Grid coordinates (fractional sample index) of a local point.
    btScalar gridX(btScalar localX) const { return localX / m_localScaling.x() + m_width * btScalar(0.5); }
    btScalar gridZ(btScalar localZ) const { return localZ / m_localScaling.z() + m_length * btScalar(0.5); }
    // Height and upward unit normal of the triangle below a local point; false off the grid.
    bool surface(btScalar localX, btScalar localZ, btScalar& height, btVector3& normal) const;

private:
    std::shared_ptr<const std::vector<float>> heights_;
};

}  // namespace host::bullet
