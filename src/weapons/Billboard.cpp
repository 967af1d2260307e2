#include "weapons/Billboard.h"

#include "host/core/Transform.h"
#include "host/render/Camera.h"

namespace ZelkWeaponSystem {

void Billboard::reflect(host::Reflector<Billboard>&) {}

void Billboard::OnLateUpdate() {
    const host::Camera* camera = host::Camera::main();
    if (!camera || !camera->sceneObject()) return;
    // A canvas is seen from its -z side; sharing the camera's rotation puts its +x to the
    // screen's right and its +y up, whichever way the tank under it is turned.
    transform()->setRotation(camera->transform()->rotation());
}

}  // namespace ZelkWeaponSystem
