/*
 * Keeps the process-wide list of registered component classes and answers lookups by name or by
 * C++ type with a linear scan. Registration checks the name's shape and runs both lookups before
 * it appends, so a name and a class each occur at most once. typeName builds on the type lookup
 * and falls back to the demangled C++ name for an unregistered class.
 */
#include "host/content/ComponentRegistry.h"

#include <cctype>
#include <deque>
#include <stdexcept>

#include <cxxabi.h>

namespace host {

namespace {

std::deque<ComponentType>& types() {
    static std::deque<ComponentType> all;  // deque: entries keep their address
    return all;
}

}  // namespace

void ComponentRegistry::addType(ComponentType type) {
    if (!validName(type.name())) throw std::invalid_argument("malformed component type name \"" + type.name() + "\"");
    const ComponentType* byName = find(type.name());
    const ComponentType* byType = find(type.type());
    // Equal addresses mean one entry holds both the name and the class, so a repeat registration
    // is a no-op. The null test keeps two failed lookups from counting as a match.
    if (byName && byName == byType) return;
    if (byName) throw std::invalid_argument("component type name \"" + type.name() + "\" is already registered");
    if (byType)
        throw std::invalid_argument("class of \"" + type.name() + "\" is already registered as \"" + byType->name() +
                                    "\"");
    types().push_back(std::move(type));
}

const ComponentType* ComponentRegistry::find(std::string_view name) {
    for (const ComponentType& t : types()) {
        if (t.name() == name) return &t;
    }
    return nullptr;
}

const ComponentType* ComponentRegistry::find(std::type_index type) {
    for (const ComponentType& t : types()) {
        if (t.type() == type) return &t;
    }
    return nullptr;
}

bool ComponentRegistry::validName(std::string_view name) {
    // True while the next character must begin an identifier. Starting true refuses an empty name
    // and ending true refuses a trailing dot; "UI..Page" fails at its second dot.
    bool atStart = true;
    for (char c : name) {
        const auto u = static_cast<unsigned char>(c);
        if (c == '.') {
            if (atStart) return false;
            atStart = true;
        } else if (std::isalpha(u) || c == '_' || (!atStart && std::isdigit(u))) {
            atStart = false;
        } else {
            return false;
        }
    }
    return !atStart;
}

namespace detail {

std::string typeName(const std::type_info& type) {
    if (const ComponentType* t = ComponentRegistry::find(std::type_index(type))) return t->name();
    int status = 0;
    // __cxa_demangle returns a malloc'd buffer, hence free as the deleter. raw views that buffer,
    // so the owner must outlive the loop.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                     std::free);
    const std::string_view raw = status == 0 && demangled ? demangled.get() : type.name();
    std::string name;
    for (std::size_t i = 0; i < raw.size(); ++i) {
        if (raw[i] == ':' && i + 1 < raw.size() && raw[i + 1] == ':') {
            name += '.';
            ++i;
        } else {
            name += raw[i];
        }
    }
    return name;
}

}  // namespace detail

}  // namespace host
