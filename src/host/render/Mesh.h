#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "host/core/Math.h"
#include "host/core/Object.h"
#include "host/render/GpuResource.h"

namespace host {

struct MeshVertex {
    Vec3 position{0.0f};
    Vec3 normal{0.0f, 1.0f, 0.0f};
    Vec2 uv{0.0f};
    Color colour{1.0f};  // multiplies the material colour
};

// Triangle geometry in CPU memory (winding: see the note at the end). The renderer uploads it
// on first draw and again after each edit.
class Mesh final : public Object {
public:
    Mesh() = default;
    Mesh(std::vector<MeshVertex> vertices, std::vector<std::uint32_t> indices);

    const std::vector<MeshVertex>& vertices() const { return vertices_; }
    const std::vector<std::uint32_t>& indices() const { return indices_; }
    std::size_t triangleCount() const { return indices_.size() / 3; }

    void set(std::vector<MeshVertex> vertices, std::vector<std::uint32_t> indices);
    // Appends another mesh moved by a matrix (normals follow its rotation).
    void append(const Mesh& other, const Mat4& transform = Mat4(1.0f), const Color& tint = Color(1.0f));
    void recalculateNormals();

    // Axis-aligned bounds in mesh space.
    Vec3 boundsMin() const { return boundsMin_; }
    Vec3 boundsMax() const { return boundsMax_; }
    Vec3 boundsCenter() const { return (boundsMin_ + boundsMax_) * 0.5f; }
    float boundsRadius() const { return glm::length(boundsMax_ - boundsMin_) * 0.5f; }

    std::uint64_t version() const { return version_; }
    GpuResource* gpu() const { return gpu_.get(); }
    void setGpu(std::unique_ptr<GpuResource> gpu) const { gpu_ = std::move(gpu); }

private:
    void updateBounds();

    std::vector<MeshVertex> vertices_;
    std::vector<std::uint32_t> indices_;
    Vec3 boundsMin_{0.0f};
    Vec3 boundsMax_{0.0f};
    std::uint64_t version_ = 1;
    mutable std::unique_ptr<GpuResource> gpu_;
};

}  // namespace host

// Winding: a triangle (a, b, c) faces the side cross(b - a, c - a) points to. In this left-handed
// frame that is the side from which the vertices run clockwise, so the GL backend sets
// glFrontFace(GL_CW). Every generator in Primitives follows it.
