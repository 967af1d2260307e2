#include "tanks/TankNightMode.h"

void TankNightMode::AddtankMaterials(ChangeMaterilMethod a) { methodCollecter.push_back(std::move(a)); }

void TankNightMode::NightMode(bool /*onNight*/) {
    // A copy: an action may add further actions, which wait for the next call.
    const std::vector<ChangeMaterilMethod> actions = methodCollecter;
    for (const auto& action : actions) {
        if (action) action();
    }
}
