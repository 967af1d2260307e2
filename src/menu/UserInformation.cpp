#include "menu/UserInformation.h"

#include <fmt/format.h>

#include <string>

#include "host/core/World.h"
#include "host/ui/Text.h"
#include "state/GameControl.h"
#include "state/GameSettings.h"
#include "tanks/GarageTankParameters.h"

namespace {

void show(const host::Ref<host::Text>& label, const std::string& text) {
    if (label) label->setText(text);
}

}  // namespace

UserInformation& UserInformation::Instance() {
    if (!_instance) _instance = &host::World::current().createBare<UserInformation>();
    return *_instance;
}

void UserInformation::OnCreate() { _instance = this; }

void UserInformation::OnDestroy() {
    if (_instance == this) _instance.reset();
}

void UserInformation::OnLateUpdate() { UpdateInformation(); }

void UserInformation::UpdateInformation() {
    CurrentLookTank = GameControl::Instance().currentSelectionTank;
    const GarageTankParameters* tank = CurrentLookTank.get();
    if (!tank) return;
    show(tankPriceText, fmt::format("{}$", tank->price));
    show(tankModelName, tank->tankName);
    show(tankHealth, std::to_string(tank->tankHealth));
    show(tankSpeed, fmt::format("{}", tank->tankSpeed));
    show(tankGunDamage, std::to_string(tank->tankGunDamage));
    if (Quorvan::GameSettings* settings = Quorvan::GameSettings::instance()) {
        show(userName, settings->nickname());
        show(money, std::to_string(settings->money()));
    }
}

void UserInformation::reflect(host::Reflector<UserInformation>& r) {
    r.field("money", &UserInformation::money)
        .field("userName", &UserInformation::userName)
        .field("tankModelName", &UserInformation::tankModelName)
        .field("tankPriceText", &UserInformation::tankPriceText)
        .field("tankHealth", &UserInformation::tankHealth)
        .field("tankSpeed", &UserInformation::tankSpeed)
        .field("tankGunDamage", &UserInformation::tankGunDamage);
}
