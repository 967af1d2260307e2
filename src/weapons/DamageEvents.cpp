/*
 * Keeps hit listeners in one list, built on first use and free of duplicates, and passes each
 * report along in the order they were added.
 */
#include "weapons/DamageEvents.h"

#include <algorithm>

namespace ZelkWeaponSystem {

std::vector<DamageListener*>& DamageEvents::listeners() {
    static std::vector<DamageListener*> all;
    return all;
}

void DamageEvents::add(DamageListener& listener) {
    auto& all = listeners();
    if (std::find(all.begin(), all.end(), &listener) == all.end()) all.push_back(&listener);
}

void DamageEvents::remove(DamageListener& listener) { std::erase(listeners(), &listener); }

void DamageEvents::report(const DamageReport& report) {
    // Walks a copy because a callback may change the list; the lookup skips listeners removed
    // meanwhile, and added ones wait for the next report.
    const std::vector<DamageListener*> now = listeners();
    for (DamageListener* listener : now) {
        const auto& all = listeners();
        if (std::find(all.begin(), all.end(), listener) != all.end()) listener->OnDamage(report);
    }
}

}  // namespace ZelkWeaponSystem
