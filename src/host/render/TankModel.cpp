#include "host/render/TankModel.h"

#include "host/core/Transform.h"
#include "host/core/World.h"
#include "host/render/ModelBuilder.h"
#include "host/render/RenderReflect.h"

namespace host {

void TankModel::reflect(Reflector<TankModel>& r) { r.field("style", &TankModel::style); }

void TankModel::OnCreate() {
    // A copy of a live tank (instantiate) brings the built model along with the component.
    for (const Transform* child : transform()->children()) {
        if (child->sceneObject()->name() == style->name) {
            model_ = Ref<SceneObject>(child->sceneObject());
            return;
        }
    }
    model_ = Ref<SceneObject>(
        &ModelBuilder::instantiate(sceneObject()->world(), *TankModels::model(style->name), transform()));
}

}  // namespace host
