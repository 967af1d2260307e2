#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace host {

// The live (enabled and active) components of one type, filled from their OnEnable/OnDisable.
// Removal swaps with the last entry, so T keeps its own slot; serial numbers give a stable
// order by enabling time where one is needed.
template <class T>
class Registry final {
public:
    struct Slot {
        std::size_t index = npos;
        std::uint64_t serial = 0;  // order of enabling, for stable sorts
    };
    static constexpr std::size_t npos = static_cast<std::size_t>(-1);

    static void add(T* item, Slot& slot) {
        if (slot.index != npos) return;
        slot.index = items().size();
        slot.serial = ++nextSerial();
        items().push_back(item);
    }
    static void remove(Slot& slot) {
        if (slot.index == npos) return;
        std::vector<T*>& list = items();
        T* last = list.back();
        list[slot.index] = last;
        last->registrySlot().index = slot.index;
        list.pop_back();
        slot.index = npos;
    }
    static const std::vector<T*>& all() { return items(); }

private:
    static std::vector<T*>& items() {
        static std::vector<T*> list;
        return list;
    }
    static std::uint64_t& nextSerial() {
        static std::uint64_t serial = 0;
        return serial;
    }
};

}  // namespace host
