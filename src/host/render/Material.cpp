/*
 * Implements copying, colour access by name and content-file binding for materials. Each works
 * from its own hand-written list of members, so a new member has to be added wherever it should
 * take part.
 */
#include "host/render/Material.h"

#include "host/render/RenderReflect.h"

namespace host {

Material::Material(const Color& colour, std::shared_ptr<Texture> texture)
    : colour(colour), mainTexture(std::move(texture)) {}

// The copy has independent values but shares the texture object, so edits to the texture's
// contents show in both. A member left out here would silently take its default in the copy.
std::shared_ptr<Material> Material::clone() const {
    auto copy = std::make_shared<Material>();
    copy->setName(name() + " (instance)");
    copy->colour = colour;
    copy->mainTexture = mainTexture;
    copy->mainTextureOffset = mainTextureOffset;
    copy->mainTextureScale = mainTextureScale;
    copy->emissionColour = emissionColour;
    copy->shading = shading;
    copy->blend = blend;
    copy->enableInstancing = enableInstancing;
    copy->castShadows = castShadows;
    copy->receiveShadows = receiveShadows;
    copy->doubleSided = doubleSided;
    return copy;
}

bool Material::hasProperty(std::string_view property) const {
    // Keep these names in step with setColor and getColor, which test for them separately.
    return property == "_Color" || property == "_EmissionColor";
}

bool Material::setColor(std::string_view property, const Color& value) {
    if (property == "_Color") {
        colour = value;
    } else if (property == "_EmissionColor") {
        emissionColour = value;
    } else {
        return false;
    }
    return true;
}

Color Material::getColor(std::string_view property) const {
    if (property == "_Color") return colour;
    if (property == "_EmissionColor") return emissionColour;
    // Emission is also black by default, so this result alone does not reveal an unknown name; ask
    // hasProperty.
    return {0.0f, 0.0f, 0.0f, 1.0f};
}

void Material::reflect(Reflector<Material>& r) {
    r.field("color", &Material::colour).field("mainTexture", &Material::mainTexture);
    r.field("mainTextureOffset", &Material::mainTextureOffset).field("mainTextureScale", &Material::mainTextureScale);
    r.field("emissionColor", &Material::emissionColour)
        .field("shading", &Material::shading)
        .field("blend", &Material::blend);
    r.field("enableInstancing", &Material::enableInstancing).field("castShadows", &Material::castShadows);
    r.field("receiveShadows", &Material::receiveShadows).field("doubleSided", &Material::doubleSided);
}

}  // namespace host
