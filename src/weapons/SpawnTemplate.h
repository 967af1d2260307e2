#pragma once

#include <string>

#include "host/content/Reflect.h"
#include "host/content/TemplateRef.h"
#include "host/core/Ref.h"
#include "host/core/SceneObject.h"

namespace ZelkWeaponSystem {

// What a weapon spawns: a template file by path (as content writes it), or a live object that is
// copied instead (a tank's private, parked copy of its shell). Two spawn templates are the same
// template when they name the same live object, or, without one, the same path.
struct SpawnTemplate {
    host::TemplateRef path;
    host::Ref<host::SceneObject> object;

    SpawnTemplate() = default;
    explicit SpawnTemplate(host::TemplateRef templatePath) : path(std::move(templatePath)) {}
    explicit SpawnTemplate(host::SceneObject& live) : object(live) {}

    explicit operator bool() const { return static_cast<bool>(object) || static_cast<bool>(path); }
    bool sameAs(const SpawnTemplate& other) const;
    // For logs and traces: the path, or the live object's name.
    std::string name() const;
};

}  // namespace ZelkWeaponSystem

// Content writes a spawn template as its template path ("Weapons/Shell"), or null.
template <>
struct host::FieldCodec<ZelkWeaponSystem::SpawnTemplate> {
    static void read(const nlohmann::json& j, ZelkWeaponSystem::SpawnTemplate& v, host::LoadContext& c);
};
