#include "ai/Spawner.h"

#include "host/render/Material.h"

namespace {
constexpr std::string_view kEmission = "_EmissionColor";
}  // namespace

void Spawner::reColor() {
    for (const auto& material : TankMaterial) {
        if (!material) continue;
        material->enableInstancing = false;
        material->setColor(kEmission, TankColor);
        material->enableInstancing = true;
    }
}

void Spawner::defaultColor() {
    for (const auto& material : TankMaterial) {
        if (material) material->setColor(kEmission, host::colors::kBlack);
    }
}

void Spawner::OnEnable() { defaultColor(); }

void Spawner::reflect(host::Reflector<Spawner>& r) {
    r.field("_spawnerType", &Spawner::_spawnerType).field("TankColor", &Spawner::TankColor);
}
