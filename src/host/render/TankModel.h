#pragma once

#include <memory>

#include "host/core/Component.h"
#include "host/core/Ref.h"
#include "host/core/SceneObject.h"
#include "host/render/Material.h"
#include "host/render/TankModels.h"

namespace host {

template <class T>
class Reflector;

// Puts a generated tank model under its object, so a template names a tank look by style. The
// model is one child named after the style ("medium"), holding "Hull", "Turret"/"Gun"/"Muzzle",
// "TrackLeft"/"TrackRight" and "WheelsLeft"/"WheelsRight" (see TankModels).
class TankModel final : public Component {
public:
    const TankStyle* style = TankModels::style("medium");  // null: nothing is built
    // Shared materials that replace the style's own on this tank; null keeps the style's.
    std::shared_ptr<Material> bodyMaterial;   // hull and turret
    std::shared_ptr<Material> trackMaterial;  // each belt draws its own copy (it scrolls)
    std::shared_ptr<Material> wheelMaterial;

    // The model's root object, once built.
    SceneObject* model() const { return model_.get(); }

    // Fields in content files: style (a TankModels name), bodyMaterial, trackMaterial,
    // wheelMaterial (material names, "materials/TankOlive").
    static void reflect(Reflector<TankModel>& r);

    // Once, when first active: builds the model, unless a copy of the object already holds it.
    void OnCreate() override;

private:
    void applyMaterials(SceneObject& model) const;
    Ref<SceneObject> model_;
};

}  // namespace host
