/*
 * Answers a dump request with JSON describing run-wide state, the player's tank or an object in
 * the scene. dumpRequest splits the request and finds the object, dumpObject writes its common
 * values and picks the components, and dumpComponent writes one component through its registered
 * fields. Failures come back as an object with an "error" key, so the caller always gets JSON to
 * print.
 */
#include "app/SceneDump.h"

#include <string>
#include <typeindex>

#include "app/ScenePath.h"
#include "app/StateDump.h"
#include "host/content/ComponentRegistry.h"
#include "host/content/Reflect.h"
#include "host/core/Component.h"
#include "host/core/SceneObject.h"
#include "host/core/Transform.h"
#include "host/core/World.h"

namespace {

nlohmann::json error(std::string text) { return {{"error", std::move(text)}}; }

// Registered name ("host.Image"), or the short form without the engine's prefix ("Image").
bool typeMatches(const std::string& registered, std::string_view wanted) {
    // "host.Image" is met by "host.Image" and by "Image". A short name can meet two types:
    // "FixedJoystick" fits both the game's class and the engine's.
    return registered == wanted || (registered.rfind("host.", 0) == 0 && registered.substr(5) == wanted);
}

nlohmann::json dumpComponent(host::Component& component) {
    // typeid on the reference gives the object's actual class, not host::Component, and that is
    // the key for the lookup.
    const host::ComponentType* type = host::ComponentRegistry::find(std::type_index(typeid(component)));
    nlohmann::json out;
    out["type"] = type ? type->name() : host::detail::typeName(typeid(component));
    out["enabled"] = component.isEnabledSelf();
    // An unregistered class has no field list, so it shows an empty object under its C++ type
    // name.
    out["fields"] = type ? host::writeFields(type->fields(), type->self(component)) : nlohmann::json::object();
    return out;
}

}  // namespace

nlohmann::json dumpObject(const host::SceneObject& object, std::string_view typeName) {
    nlohmann::json out;
    out["name"] = object.name();
    out["tag"] = object.tag();
    out["layer"] = object.layer();
    out["active"] = object.activeSelf();
    out["activeInHierarchy"] = object.activeInHierarchy();
    out["position"] = host::FieldWrite<host::Vec3>::write(object.transform().position());
    out["rotation"] = host::FieldWrite<host::Quat>::write(object.transform().rotation());
    nlohmann::json components = nlohmann::json::array();
    for (const auto& c : object.components()) {
        // Skipped before the type filter, so asking for ":Transform" ends in the error below.
        if (dynamic_cast<const host::Transform*>(c.get())) continue;  // position and rotation above
        if (!typeName.empty()) {
            const host::ComponentType* type = host::ComponentRegistry::find(std::type_index(typeid(*c)));
            // With a filter, unregistered components are passed over, as they have no content name
            // to compare.
            if (!type || !typeMatches(type->name(), typeName)) continue;
        }
        components.push_back(dumpComponent(*c));
    }
    // Only a filtered request can fail here; without a type, an empty component list is a valid
    // answer.
    if (!typeName.empty() && components.empty())
        return error(fmt::format("{} has no {} component", object.path(), typeName));
    out["components"] = std::move(components);
    return out;
}

nlohmann::json dumpRequest(const host::World& world, std::string_view request) {
    // Run-wide names are tried first, so they win over a scene object with the same path.
    if (const auto state = dumpRunState(request)) return *state;
    // Splits at the last colon: "HUD/Clock:ScreenUIAdriputes" gives the path "HUD/Clock" and the
    // type after it. Without a colon, substr up to npos keeps the whole request as the path.
    const std::size_t colon = request.rfind(':');
    const std::string_view path = request.substr(0, colon);
    const std::string_view type = colon == std::string_view::npos ? std::string_view{} : request.substr(colon + 1);
    // "HUD/Clock:" is refused here, because an empty type would otherwise mean all components.
    if (colon != std::string_view::npos && type.empty()) return error(fmt::format("no type after ':' in {}", request));
    if (path == "player") {
        const host::SceneObject* tank = playerTankObject();
        return tank ? dumpObject(*tank, type) : nlohmann::json(nullptr);
    }
    const host::SceneObject* object = findScenePath(world, path);
    if (!object) return error(fmt::format("no object at {}", path));
    return dumpObject(*object, type);
}
