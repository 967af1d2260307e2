#pragma once

#include <deque>

#include "host/render/Renderer.h"

namespace host {

template <class T>
class Reflector;

// A ribbon left behind its moving object: a point is added each frame the object has moved at
// least minVertexDistance, and points older than time fade out. A time of zero or less clears it.
class TrailRenderer final : public Renderer {
public:
    float time = 5.0f;        // s a point lives
    float startWidth = 1.0f;  // m at the object
    float endWidth = 0.0f;    // m at the oldest point
    Color startColor{1.0f};
    Color endColor{1.0f, 1.0f, 1.0f, 0.0f};
    float minVertexDistance = 0.1f;  // m
    bool emitting = true;

    // Fields in content files: time, startWidth, endWidth, startColor, endColor,
    // minVertexDistance, emitting, and Renderer's.
    static void reflect(Reflector<TrailRenderer>& r);

    void clear() { points_.clear(); }
    int positionCount() const { return static_cast<int>(points_.size()); }

    void advance(float dt, double now) override;
    void buildGeometry(const CameraView& view, std::vector<DynamicVertex>& vertices,
                       std::vector<std::uint32_t>& indices) override;

private:
    struct Sample {
        Vec3 position;
        double born;  // s of game time
    };
    std::deque<Sample> points_;  // oldest first
    double now_ = 0.0;
};

}  // namespace host
