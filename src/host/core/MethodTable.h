#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace host {

class Behaviour;

// A class's methods that can be reached by name: messages (SceneObject::sendMessage) and timed
// calls (Behaviour::invoke) both look names up here. One static table per class.
class MethodTable final {
public:
    using Method = std::function<void(Behaviour&)>;

    MethodTable() = default;

    template <class T>
    static MethodTable of(std::initializer_list<std::pair<const char*, void (T::*)()>> methods,
                          const MethodTable& base = MethodTable{}) {
        MethodTable table = base;
        for (const auto& [name, method] : methods) {
            auto m = method;
            table.entries_.emplace_back(name, [m](Behaviour& b) { (static_cast<T&>(b).*m)(); });
        }
        return table;
    }

    // The most derived entry of a name wins.
    const Method* find(std::string_view name) const {
        for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
            if (it->first == name) return &it->second;
        }
        return nullptr;
    }

    bool empty() const { return entries_.empty(); }

private:
    std::vector<std::pair<std::string, Method>> entries_;
};

}  // namespace host
