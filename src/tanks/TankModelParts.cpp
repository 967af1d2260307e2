/*
 * Connects a generated tank model to the gameplay components on the same object and dresses it
 * through its life. Creation mounts scene objects on model parts and fills references that Tank
 * and TankTrackAnimation left empty, start colours the turret band by side, and death leaves a
 * burnt copy that removes itself. Materials are shared by name through the material library, so
 * tanks of one side use the same one.
 */
#include "tanks/TankModelParts.h"

#include "host/core/Log.h"
#include "host/core/Transform.h"
#include "host/core/World.h"
#include "host/render/MaterialLibrary.h"
#include "host/render/MeshRenderer.h"
#include "host/render/ModelBuilder.h"
#include "host/render/RenderSystem.h"
#include "host/render/TankModel.h"
#include "host/render/TextureLibrary.h"
#include "state/SidePalette.h"
#include "tanks/LifeTime.h"
#include "tanks/Tank.h"
#include "tanks/TankTrackAnimation.h"

namespace {

// Colour and texture count only when the name is new; a material already in the library comes back
// as it is.
std::shared_ptr<host::Material> sharedMaterial(const std::string& name, const host::Color& colour,
                                               const std::string& texture = "") {
    auto m = host::MaterialLibrary::get(name);
    if (!m) {
        m = std::make_shared<host::Material>(colour, texture.empty() ? nullptr : host::TextureLibrary::get(texture));
        m->enableInstancing = true;
        host::MaterialLibrary::put(name, m);
    }
    return m;
}

}  // namespace

// Any tag other than "Enemy" and "Team" gets the player's colour.
std::shared_ptr<host::Material> TankModelParts::sideMaterial(std::string_view tag) {
    const bool enemy = tag == "Enemy";
    const bool team = tag == "Team";
    const std::string name = enemy  ? "materials/tanks/side/Enemy"
                             : team ? "materials/tanks/side/Team"
                                    : "materials/tanks/side/Player";
    const host::Color colour = enemy  ? Quorvan::SidePalette::enemy()
                               : team ? Quorvan::SidePalette::friendly()
                                      : Quorvan::SidePalette::player();
    auto m = sharedMaterial(name, colour);
    // Written on every call because sharedMaterial ignores the colour of an existing material. As
    // the material is shared, this recolours every band that already uses it.
    m->colour = colour;                  // the palette follows the colour-blind option
    m->emissionColour = colour * 0.25f;  // reads at a distance and in the night view
    return m;
}

host::SceneObject* TankModelParts::model() const {
    auto* generated = getComponent<host::TankModel>();
    return generated ? generated->model() : nullptr;
}

void TankModelParts::OnStart() {
    host::SceneObject* built = model();
    // A model without a side band is left as built.
    host::SceneObject* band = built ? built->findChild("Turret/SideBand") : nullptr;
    if (!band) return;
    if (auto* r = band->getComponent<host::MeshRenderer>()) r->setSharedMaterial(sideMaterial(sceneObject()->tag()));
}

// Builds the wreck as a separate object in the world, so it does not depend on the dead tank
// staying alive.
void TankModelParts::OnDead() {
    auto* generated = getComponent<host::TankModel>();
    host::SceneObject* live = model();
    // The style names the shape to copy and the live model gives the pose, so without either there
    // is no wreck.
    if (!generated || !generated->style || !live) return;
    auto shape = host::TankModels::model(generated->style->name);
    if (!shape) return;
    host::World& world = sceneObject()->world();
    if (auto* render = world.service<host::RenderSystem>(); render && !render->drawing()) return;  // nobody sees it
    host::SceneObject& wreck = world.createObject(sceneObject()->name() + " (wreck)");
    // The pose comes from the model, not from the tank object, so the wreck stands where the tank
    // was drawn.
    wreck.transform().setPosition(live->transform().position());
    wreck.transform().setRotation(live->transform().rotation());
    host::SceneObject& copy = host::ModelBuilder::instantiate(world, *shape, &wreck.transform());
    // Turret and gun as they were aimed, the turret knocked a little askew by the blast.
    for (const char* part : {"Turret", "Turret/Gun"}) {
        host::SceneObject* from = live->findChild(part);
        host::SceneObject* to = copy.findChild(part);
        // Local rotations are enough, since the copy has the same part names and its root already
        // has the model's pose.
        if (from && to) to->transform().setLocalRotation(from->transform().localRotation());
    }
    if (host::SceneObject* turret = copy.findChild("Turret")) {
        host::Transform& t = turret->transform();
        // Has to come after the loop above, which would overwrite the tilt. The 4 degrees are
        // added to the aimed rotation, so the turret still faces where it did.
        t.setLocalRotation(t.localRotation() * host::math::angleAxis(4.0f, host::math::kRight));
        t.setLocalPosition(t.localPosition() + host::Vec3(0.05f, 0.06f, 0.0f));
    }
    auto burnt = sharedMaterial(kBurntMaterial, host::Color(0.14f, 0.12f, 0.11f, 1.0f), "textures/camouflage");
    // Replaces the material on every renderer of the copy, side band included, so a wreck no
    // longer shows its side.
    for (host::MeshRenderer* r : copy.getComponentsInChildren<host::MeshRenderer>(true)) r->setSharedMaterial(burnt);
    // LifeTime schedules the removal before its first frame, so its default of 3 seconds is
    // replaced right after the component is added.
    wreck.addComponent<LifeTime>().Lifetime = kWreckSeconds;
}

const host::MethodTable& TankModelParts::methods() const {
    static const host::MethodTable table =
        host::MethodTable::of<TankModelParts>({{"OnDead", &TankModelParts::OnDead}}, Behaviour::methods());
    return table;
}

// Needs the generated model to exist already; without it neither mounts nor references are set.
void TankModelParts::OnCreate() {
    host::SceneObject* model = this->model();
    if (!model) {
        host::log::warning("{}: TankModelParts needs a host.TankModel before it", sceneObject()->name());
        return;
    }
    for (const Mount& mount : Mounts) {
        host::SceneObject* part = model->findChild(mount.part);
        if (!mount.object || !part) {
            host::log::warning("{}: no model part \"{}\" to mount on", sceneObject()->name(), mount.part);
            // One bad mount does not stop the others.
            continue;
        }
        mount.object->transform().setParent(&part->transform(), false);
    }
    if (Tank* tank = getComponent<Tank>()) {
        // Only empty references are filled here and below, so parts assigned in the scene data
        // keep priority.
        if (!tank->MainGun) tank->MainGun = model->findChild("Turret/Gun");
        // The list is filled only when wholly empty; a list with a single entry is taken as
        // complete.
        if (tank->nightmodeObjects.empty()) {
            for (const char* name : {"Hull", "Turret"}) {
                if (host::SceneObject* part = model->findChild(name)) tank->nightmodeObjects.emplace_back(part);
            }
        }
    }
    if (auto* track = getComponent<TankTrackAnimation>()) {
        if (!track->R_rali) track->R_rali = model->findChild("TrackRight");
        if (!track->L_rali) track->L_rali = model->findChild("TrackLeft");
        // The wheels come from the left side's group; if the model has none, the reference stays
        // empty.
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
