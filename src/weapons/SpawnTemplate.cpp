/*
 * Compares, names and loads spawn templates, with a live object taking precedence over a path.
 */
#include "weapons/SpawnTemplate.h"

namespace ZelkWeaponSystem {

bool SpawnTemplate::sameAs(const SpawnTemplate& other) const {
    // A live object never matches a bare path, and two empty templates do not match either.
    if (object || other.object) return object && other.object && object.get() == other.object.get();
    return path && path == other.path;
}

std::string SpawnTemplate::name() const {
    if (object) return object->name();
    return path.path;
}

}  // namespace ZelkWeaponSystem

void host::FieldCodec<ZelkWeaponSystem::SpawnTemplate>::read(const nlohmann::json& j,
                                                             ZelkWeaponSystem::SpawnTemplate& v, host::LoadContext& c) {
    // Resetting first drops any live object, which would otherwise override the path just read.
    v = {};
    host::FieldCodec<host::TemplateRef>::read(j, v.path, c);
}
