#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "host/core/Behaviour.h"
#include "host/core/Ref.h"

namespace host {

template <class T>
class Reflector;

using ListenerId = std::uint64_t;

// A named method of a component, called when an event fires (the form scene files wire).
struct UiEventCall {
    Ref<Behaviour> target;
    std::string method;  // a name in the target's MethodTable

    static void reflect(Reflector<UiEventCall>& r);
};

// A list of listeners called in the order added. Listeners added while the event fires wait for
// the next invoke; listeners removed while it fires are skipped.
template <class... Args>
class UiEvent final {
public:
    using Listener = std::function<void(Args...)>;

    ListenerId addListener(Listener listener) {
        ListenerId id = ++lastId_;
        listeners_.push_back({id, std::make_shared<Listener>(std::move(listener))});
        return id;
    }
    // False when no listener has that id (already removed).
    bool removeListener(ListenerId id) {
        auto it = std::find_if(listeners_.begin(), listeners_.end(), [&](const Entry& e) { return e.id == id; });
        if (it == listeners_.end()) return false;
        listeners_.erase(it);
        return true;
    }
    void removeAllListeners() { listeners_.clear(); }
    std::size_t listenerCount() const { return listeners_.size(); }

    // Method calls first (targets that are gone are skipped), then the listeners.
    void invoke(Args... args) {
        for (const UiEventCall& call : calls) {
            Behaviour* target = call.target.get();
            if (!target) continue;
            if (const MethodTable::Method* m = target->methods().find(call.method)) (*m)(*target);
        }
        const std::vector<Entry> snapshot = listeners_;
        for (const Entry& e : snapshot) {
            if (isListening(e.id)) (*e.listener)(args...);
        }
    }

    std::vector<UiEventCall> calls;

private:
    struct Entry {
        ListenerId id;
        std::shared_ptr<Listener> listener;
    };
    bool isListening(ListenerId id) const {
        return std::any_of(listeners_.begin(), listeners_.end(), [&](const Entry& e) { return e.id == id; });
    }

    std::vector<Entry> listeners_;
    ListenerId lastId_ = 0;
};

}  // namespace host
