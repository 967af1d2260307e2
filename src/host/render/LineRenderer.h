#pragma once

#include <vector>

#include "host/render/Renderer.h"

namespace host {

template <class T>
class Reflector;

// A camera-facing line through its positions, with width and colour blended from start to end.
// Without a material it draws unlit in its colours.
class LineRenderer final : public Renderer {
public:
    int positionCount() const { return static_cast<int>(positions_.size()); }
    void setPositionCount(int count);            // new points start at the origin
    void setPosition(int index, Vec3 position);  // ignored out of range
    Vec3 getPosition(int index) const;           // origin out of range
    void setPositions(std::vector<Vec3> positions) { positions_ = std::move(positions); }
    const std::vector<Vec3>& positions() const { return positions_; }

    float startWidth = 0.1f;  // m
    float endWidth = 0.1f;    // m
    Color startColor{1.0f};
    Color endColor{1.0f};
    bool useWorldSpace = true;  // else positions are in the object's local space

    // Fields in content files: positions, startWidth, endWidth, startColor, endColor,
    // useWorldSpace, and Renderer's.
    static void reflect(Reflector<LineRenderer>& r);

    void buildGeometry(const CameraView& view, std::vector<DynamicVertex>& vertices,
                       std::vector<std::uint32_t>& indices) override;

private:
    std::vector<Vec3> positions_{Vec3(0.0f), Vec3(0.0f, 0.0f, 1.0f)};
};

}  // namespace host
