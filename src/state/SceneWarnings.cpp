/*
 * Logs each missing scene piece once by remembering every reported triple in a set that lives for
 * the whole run. The overloads for objects, components and scenes only work out the names and end
 * in the string version, which alone touches the set and the log. Callers may therefore report
 * from code that runs every frame.
 */
#include "state/SceneWarnings.h"

#include <cxxabi.h>
#include <cstdlib>
#include <memory>
#include <set>
#include <typeinfo>

#include "host/content/SceneManager.h"
#include "host/core/Component.h"
#include "host/core/Log.h"
#include "host/core/SceneObject.h"

namespace {

std::set<std::string>& told() {
    static std::set<std::string> keys;
    return keys;
}

// The class name as the scenes write it ("TankHUD", "Quorvan::UI::LoadingPage").
std::string typeName(const host::Component& component) {
    int status = 0;
    // The demangled text is allocated with malloc, so the pointer must release it with free rather
    // than delete.
    std::unique_ptr<char, void (*)(void*)> plain(
        abi::__cxa_demangle(typeid(component).name(), nullptr, nullptr, &status), std::free);
    // Falls back to the raw type name when demangling fails.
    return status == 0 && plain ? std::string(plain.get()) : std::string(typeid(component).name());
}

}  // namespace

bool SceneWarnings::missing(std::string_view object, std::string_view component, std::string_view piece) {
    std::string key;
    // The zero byte between the parts keeps different triples apart: "ab" + "c" and "a" + "bc"
    // would otherwise give the same key.
    key.append(object).append(1, '\0').append(component).append(1, '\0').append(piece);
    if (!told().insert(std::move(key)).second) return false;
    host::log::warning("{}: {} has no {}", object, component, piece);
    return true;
}

bool SceneWarnings::missing(const host::SceneObject* object, std::string_view component, std::string_view piece) {
    return missing(object ? std::string_view(object->name()) : std::string_view("(no object)"), component, piece);
}

bool SceneWarnings::missing(const host::Component& component, std::string_view piece) {
    return missing(component.sceneObject(), typeName(component), piece);
}

bool SceneWarnings::missingInScene(std::string_view component, std::string_view piece) {
    const host::SceneManager* scenes = host::SceneManager::current();
    // The scene name becomes part of the key, so the same gap is reported again in another scene.
    const std::string scene = "scene " + (scenes ? scenes->activeSceneName() : std::string("(none)"));
    return missing(scene, component, piece);
}

std::size_t SceneWarnings::count() { return told().size(); }

void SceneWarnings::reset() { told().clear(); }
