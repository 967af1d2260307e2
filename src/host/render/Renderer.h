#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "host/render/Material.h"
#include "host/render/Registered.h"
#include "host/render/RenderDevice.h"

namespace host {

template <class T>
class Reflector;

// What an effect renderer needs of the camera it builds its geometry for.
struct CameraView {
    Vec3 position{0.0f};
    Vec3 forward{0.0f, 0.0f, 1.0f};
    Vec3 up{0.0f, 1.0f, 0.0f};
};

// Base of everything drawn in 3D: an enabled flag and a material. Drawn while enabled on an
// object active in the hierarchy. sharedMaterial is the asset; material() gives this
// renderer its own copy on first use, so its edits touch no other renderer.
class Renderer : public Registered<Renderer> {
public:
    const std::shared_ptr<Material>& sharedMaterial() const { return material_; }
    void setSharedMaterial(std::shared_ptr<Material> material);
    void setMaterial(std::shared_ptr<Material> material) { setSharedMaterial(std::move(material)); }
    // This renderer's own material (copied from the shared one on first call); null if none.
    Material* material();
    bool hasMaterial() const { return material_ != nullptr; }

    bool castShadows = true;

    // Fields in content files: enabled, material, castShadows.
    static void reflect(Reflector<Renderer>& r);

    // Every frame the render system draws, before any camera, with the game time step (s) and
    // game time (s): particles move, trails take their new point.
    virtual void advance(float /*dt*/, double /*time*/) {}
    // For effect renderers: camera-facing triangles appended to the lists, in world space.
    virtual void buildGeometry(const CameraView& /*view*/, std::vector<DynamicVertex>& /*vertices*/,
                               std::vector<std::uint32_t>& /*indices*/) {}
    // Effects draw through buildGeometry; mesh renderers say false.
    virtual bool isEffect() const { return true; }

private:
    std::shared_ptr<Material> material_;
    bool ownsMaterial_ = false;
};

}  // namespace host
