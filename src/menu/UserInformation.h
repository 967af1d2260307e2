#pragma once

#include "host/content/Reflect.h"
#include "host/core/Behaviour.h"
#include "host/core/PerWorld.h"
#include "host/core/Ref.h"

namespace host {
class Text;
}
class GarageTankParameters;

// The garage's information panel: the player's money and nickname and the shown tank's name,
// price, health, speed and gun damage.
class UserInformation final : public host::Behaviour {
public:
    host::Ref<host::Text> money;
    host::Ref<host::Text> userName;
    host::Ref<host::Text> tankModelName;
    host::Ref<host::Text> tankPriceText;
    host::Ref<host::Text> tankHealth;
    host::Ref<host::Text> tankSpeed;
    host::Ref<host::Text> tankGunDamage;
    host::Ref<GarageTankParameters> CurrentLookTank;

    // The scene's panel; a bare one (no labels) when there is none.
    static UserInformation& Instance();

    // Shows the tank the menu browses now and the player's money and name; before the menu has
    // chosen a tank the labels keep their texts.
    void UpdateInformation();

    static void reflect(host::Reflector<UserInformation>& r);

    // On creation: becomes the shared panel.
    void OnCreate() override;
    // After all per-frame work: refreshes the panel.
    void OnLateUpdate() override;
    // When destroyed: no longer the shared panel.
    void OnDestroy() override;

private:
    static inline host::PerWorld<UserInformation> _instance;
};
