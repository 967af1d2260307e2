#include "weapons/Billboard.h"

#include <glm/geometric.hpp>

#include "host/core/SceneObject.h"
#include "host/core/Transform.h"
#include "host/render/Camera.h"
#include "host/render/RenderSystem.h"
#include "host/ui/Canvas.h"

namespace ZelkWeaponSystem {

void Billboard::reflect(host::Reflector<Billboard>& r) { r.field("hideNearerThan", &Billboard::hideNearerThan); }

void Billboard::OnLateUpdate() {
    if (!host::RenderSystem::watched(sceneObject()->world())) return;
    const host::Camera* camera = host::Camera::main();
    if (!camera || !camera->sceneObject()) return;
    // A canvas is seen from its -z side; sharing the camera's rotation puts its +x to the
    // screen's right and its +y up, whichever way the tank under it is turned.
    transform()->setRotation(camera->transform()->rotation());

    host::Canvas* canvas = sceneObject()->getComponent<host::Canvas>();
    if (!canvas) return;
    const float distance = glm::distance(camera->transform()->position(), transform()->position());
    const bool near = distance < hideNearerThan;
    if (near && canvas->enabled()) {
        canvas->setEnabled(false);
        hidCanvas_ = true;
    } else if (!near && hidCanvas_) {
        canvas->setEnabled(true);
        hidCanvas_ = false;
    }
}

}  // namespace ZelkWeaponSystem
