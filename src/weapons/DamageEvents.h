#pragma once

#include <vector>

#include "weapons/DamageListener.h"

namespace ZelkWeaponSystem {

// The listeners of hits: components add themselves while enabled and remove themselves when
// disabled, so the list never holds a dead one.
class DamageEvents final {
public:
    static void add(DamageListener& listener);
    static void remove(DamageListener& listener);
    // Tells every listener; one that adds or removes listeners meanwhile is safe.
    static void report(const DamageReport& report);

    DamageEvents() = delete;

private:
    static std::vector<DamageListener*>& listeners();
};

}  // namespace ZelkWeaponSystem
