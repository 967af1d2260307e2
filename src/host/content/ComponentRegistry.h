#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "host/content/ComponentType.h"
#include "host/content/Reflect.h"

namespace host {

// The component classes content files may name. The app registers every class explicitly (tests
// register what their fixtures use); there is no registration by static initialisation.
//
// Type names are the C++ class name with its namespaces joined by dots: "Tank" (global),
// "Quorvan.UI.PausePage", "ZelkWeaponSystem.Weapon", "host.MeshRenderer".
class ComponentRegistry final {
public:
    // Registers T (default-constructible, derived from Component) under name. Registering the
    // same class under the same name again does nothing; a name or class already registered
    // otherwise throws std::invalid_argument, as does a malformed name.
    template <class T>
    static void add(std::string name) {
        static_assert(std::is_base_of_v<Component, T>, "only components are registered");
        static_assert(std::is_default_constructible_v<T>, "a registered component needs a default constructor");
        addType(ComponentType(
            std::move(name), std::type_index(typeid(T)),
            [] { return std::unique_ptr<Component>(std::make_unique<T>()); },
            [](Component& c) -> void* { return static_cast<T*>(&c); }, fieldTable<T>()));
    }

    static const ComponentType* find(std::string_view name);
    static const ComponentType* find(std::type_index type);
    template <class T>
    static const ComponentType* of() {
        return find(std::type_index(typeid(T)));
    }

    // "Quorvan.UI.PausePage"-shaped: identifiers joined by single dots.
    static bool validName(std::string_view name);

private:
    static void addType(ComponentType type);
};

}  // namespace host
