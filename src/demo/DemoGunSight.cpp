/*
 * Searches for the part on each late update until it turns up, then keeps the reference and copies
 * the part's pose from there on.
 */
#include "demo/DemoGunSight.h"

#include "host/content/Reflect.h"
#include "host/core/SceneObject.h"
#include "host/render/TankModel.h"

void DemoGunSight::reflect(host::Reflector<DemoGunSight>& r) {
    r.field("tank", &DemoGunSight::tank).field("part", &DemoGunSight::part).field("offset", &DemoGunSight::offset);
}

void DemoGunSight::OnLateUpdate() {
    if (!found_ && tank) {
        host::SceneObject* under = tank.get();
        // A model that is built late is still found, because this choice is made again on each
        // try.
        if (const auto* model = tank->getComponent<host::TankModel>(); model && model->model()) under = model->model();
        if (host::SceneObject* p = under->findChild(part)) found_ = host::Ref<host::Transform>(&p->transform());
    }
    if (!found_) return;
    // The offset goes through the part's transform, so it turns with the part.
    transform()->setPosition(found_->transformPoint(offset));
    transform()->setRotation(found_->rotation());
}
