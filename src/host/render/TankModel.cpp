/*
 * Hangs a style's generated model under its object and puts this tank's own materials on it.
 * OnCreate adopts a child already named after the style, and otherwise instantiates the cached
 * model and runs applyMaterials; an adopted model keeps the materials it came with. In both cases
 * model_ then refers to the root.
 */
#include "host/render/TankModel.h"

#include "host/core/Transform.h"
#include "host/core/World.h"
#include "host/render/MeshRenderer.h"
#include "host/render/ModelBuilder.h"
#include "host/render/RenderReflect.h"

namespace host {

void TankModel::reflect(Reflector<TankModel>& r) {
    r.field("style", &TankModel::style)
        .field("bodyMaterial", &TankModel::bodyMaterial)
        .field("trackMaterial", &TankModel::trackMaterial)
        .field("wheelMaterial", &TankModel::wheelMaterial);
}

void TankModel::OnCreate() {
    if (!style) return;
    // A copy of a live tank (instantiate) brings the built model along with the component.
    for (const Transform* child : transform()->children()) {
        if (child->sceneObject()->name() == style->name) {
            model_ = Ref<SceneObject>(child->sceneObject());
            return;
        }
    }
    SceneObject& built =
        ModelBuilder::instantiate(sceneObject()->world(), *TankModels::model(style->name), transform());
    model_ = Ref<SceneObject>(&built);
    applyMaterials(built);
}

void TankModel::applyMaterials(SceneObject& model) const {
    // WheelsLeft and WheelsRight are empty parents with the meshes on their Wheel children, so the
    // search takes in the whole subtree of a part.
    const auto set = [&](std::string_view part, const std::shared_ptr<Material>& material, bool ownCopy) {
        if (!material) return;
        SceneObject* o = model.findChild(part);
        if (!o) return;
        for (MeshRenderer* r : o->getComponentsInChildren<MeshRenderer>(true)) {
            r->setSharedMaterial(ownCopy ? material->clone() : material);
        }
    };
    set("Hull", bodyMaterial, false);
    // Only the turret's own renderer changes: a subtree search would also repaint its child Gun,
    // which wears the accent material.
    if (SceneObject* turret = model.findChild("Turret")) {
        if (auto* r = turret->getComponent<MeshRenderer>(); r && bodyMaterial) r->setSharedMaterial(bodyMaterial);
    }
    set("TrackLeft", trackMaterial, true);
    set("TrackRight", trackMaterial, true);
    set("WheelsLeft", wheelMaterial, false);
    set("WheelsRight", wheelMaterial, false);
}

}  // namespace host
