#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace host {
class Component;
class SceneObject;
}  // namespace host

// A scene that lacks what a component needs says so once: one warning naming the object, the
// component and the missing piece, however many frames find it missing. Things that are absent
// by design (a player's tank not placed yet, a destroyed tank) are not reported here.
class SceneWarnings final {
public:
    // Warns "<object>: <component> has no <piece>" the first time for that triple; true then.
    static bool missing(std::string_view object, std::string_view component, std::string_view piece);
    static bool missing(const host::SceneObject* object, std::string_view component, std::string_view piece);
    // The component's own object and type name.
    static bool missing(const host::Component& component, std::string_view piece);
    // The running scene lacks a piece a shared instance stands in for.
    static bool missingInScene(std::string_view component, std::string_view piece);

    // How many distinct warnings were given (tests, dumps).
    static std::size_t count();
    // Forgets what was told (a clean run, tests).
    static void reset();

    SceneWarnings() = delete;
};
