#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "host/core/Math.h"
#include "host/core/Object.h"
#include "host/render/Texture.h"

namespace host {

template <class T>
class Reflector;

// How a surface is drawn. Materials are shared assets: every renderer holding the same material
// changes with it (the night-mode emission switch relies on that).
class Material final : public Object {
public:
    enum class Shading { Lit, Unlit };
    enum class Blend { Opaque, Alpha, Additive };  // Alpha and Additive draw after opaque, sorted far to near

    Material() = default;
    explicit Material(const Color& colour, std::shared_ptr<Texture> texture = nullptr);
    // A copy with its own values (used when a renderer edits its own material).
    std::shared_ptr<Material> clone() const;

    Color colour{1.0f};
    std::shared_ptr<Texture> mainTexture;  // null: white
    Vec2 mainTextureOffset{0.0f};          // added to uv after scale; wraps with the texture
    Vec2 mainTextureScale{1.0f};
    Color emissionColour{0.0f, 0.0f, 0.0f, 1.0f};  // added to the lit colour
    Shading shading = Shading::Lit;
    Blend blend = Blend::Opaque;
    bool enableInstancing = false;  // renderers sharing mesh and material draw in one call
    bool castShadows = true;
    bool receiveShadows = true;
    bool doubleSided = false;

    // Named colour properties as scene data names them: "_Color", "_EmissionColor".
    // Returns false for an unknown name (nothing changes).
    bool setColor(std::string_view property, const Color& value);
    bool hasProperty(std::string_view property) const;
    Color getColor(std::string_view property) const;  // black for an unknown name

    bool transparent() const { return blend != Blend::Opaque; }

    // Fields in content files: color, mainTexture, mainTextureOffset, mainTextureScale,
    // emissionColor, shading, blend, enableInstancing, castShadows, receiveShadows, doubleSided.
    static void reflect(Reflector<Material>& r);
};

}  // namespace host
