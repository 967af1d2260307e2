/*
 * Compares the health of the DamageManager on the same object with one threshold per stage, every
 * frame, and does nothing unless the two lists match in length.
 */
#include "weapons/DamageDecay.h"

#include "weapons/DamageManager.h"

namespace ZelkWeaponSystem {

void DamageDecay::OnStart() { damage = getComponent<DamageManager>(); }

void DamageDecay::OnUpdate() {
    if (!damage || DecayObject.empty() || DecayObject.size() != DamageLowerThan.size()) return;
    const int hp = damage->HP;
    for (size_t i = 0; i < DecayObject.size(); ++i) {
        if (hp > DamageLowerThan[i] && DecayObject[i]) DecayObject[i]->setActive(false);
    }
    // Showing comes after hiding, so an object listed under thresholds 10 and 50 stays visible at
    // health 30.
    for (size_t i = 0; i < DecayObject.size(); ++i) {
        if (hp < DamageLowerThan[i] && DecayObject[i]) DecayObject[i]->setActive(true);
    }
}

void DamageDecay::reflect(host::Reflector<DamageDecay>& r) {
    r.field("DamageLowerThan", &DamageDecay::DamageLowerThan).field("DecayObject", &DamageDecay::DecayObject);
}

}  // namespace ZelkWeaponSystem
