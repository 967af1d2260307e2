/*
 * Fills the gaps between a generated model and the components that use it, all in one creation
 * step. It moves the template's pieces under model parts first, then sets the references that Tank
 * and TankTrackAnimation still lack. The model has to exist by then; without it a warning is
 * logged and nothing is bound.
 */
#include "tanks/TankModelParts.h"

#include "host/core/Log.h"
#include "host/core/Transform.h"
#include "host/render/TankModel.h"
#include "tanks/Tank.h"
#include "tanks/TankTrackAnimation.h"

void TankModelParts::OnCreate() {
    auto* generated = getComponent<host::TankModel>();
    host::SceneObject* model = generated ? generated->model() : nullptr;
    if (!model) {
        host::log::warning("{}: TankModelParts needs a host.TankModel before it", sceneObject()->name());
        return;
    }
    for (const Mount& mount : Mounts) {
        host::SceneObject* part = model->findChild(mount.part);
        if (!mount.object || !part) {
            host::log::warning("{}: no model part \"{}\" to mount on", sceneObject()->name(), mount.part);
            // One bad mount is skipped with a warning, and the remaining ones are still applied.
            continue;
        }
        mount.object->transform().setParent(&part->transform(), false);
    }
    if (Tank* tank = getComponent<Tank>()) {
        // Tank::OnCreate takes the gun's parent as its turret, so the gun must be bound before
        // that runs.
        if (!tank->MainGun) tank->MainGun = model->findChild("Turret/Gun");
        // A list from the template is kept whole, not merged with the hull and turret.
        if (tank->nightmodeObjects.empty()) {
            for (const char* name : {"Hull", "Turret"}) {
                if (host::SceneObject* part = model->findChild(name)) tank->nightmodeObjects.emplace_back(part);
            }
        }
    }
    // The animator collects belt renderers and wheels in its OnStart, so references set during
    // creation arrive in time.
    if (auto* track = getComponent<TankTrackAnimation>()) {
        if (!track->R_rali) track->R_rali = model->findChild("TrackRight");
        if (!track->L_rali) track->L_rali = model->findChild("TrackLeft");
        if (!track->TankWhellsContent) {
            if (host::SceneObject* wheels = model->findChild("WheelsLeft"))
                track->TankWhellsContent = &wheels->transform();
        }
    }
}

void TankModelParts::Mount::reflect(host::Reflector<Mount>& r) {
    r.field("object", &Mount::object).field("part", &Mount::part);
}

void TankModelParts::reflect(host::Reflector<TankModelParts>& r) { r.field("Mounts", &TankModelParts::Mounts); }
