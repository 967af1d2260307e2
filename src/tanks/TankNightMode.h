#pragma once

#include <functional>
#include <vector>

#include "host/content/Reflect.h"
#include "host/core/Behaviour.h"

// A shared hook for switching tank materials between day and night: the actions collected run
// once each, in the order added.
class TankNightMode final : public host::Behaviour {
public:
    using ChangeMaterilMethod = std::function<void()>;
    static inline std::vector<ChangeMaterilMethod> methodCollecter;

    static void AddtankMaterials(ChangeMaterilMethod a);
    // Runs every collected action (onNight is not passed on).
    void NightMode(bool onNight);

    static void reflect(host::Reflector<TankNightMode>& r) { (void)r; }
};
