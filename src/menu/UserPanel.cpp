#include "menu/UserPanel.h"

#include "host/core/SceneObject.h"
#include "host/ui/InputField.h"
#include "host/ui/Text.h"
#include "state/GameSettings.h"

void UserPanel::SetNickname() {
    if (!Nickname) return;
    Quorvan::GameSettings* settings = Quorvan::GameSettings::instance();
    if (!settings) return;
    // The field's own text is what was typed; a plain label is read as it stands.
    if (auto* field = Nickname->getComponent<host::InputField>())
        settings->nickname(field->text());
    else if (auto* label = Nickname->getComponent<host::Text>())
        settings->nickname(label->text());
    showStored();
}

void UserPanel::OnStart() { showStored(); }

// A name the store refused (one character, only spaces) must not stay in the field as if saved.
void UserPanel::showStored() {
    Quorvan::GameSettings* settings = Quorvan::GameSettings::instance();
    if (!Nickname || !settings) return;
    if (auto* field = Nickname->getComponent<host::InputField>())
        field->setText(settings->nickname());
    else if (auto* label = Nickname->getComponent<host::Text>())
        label->setText(settings->nickname());
}

void UserPanel::SetCountry() {}

const host::MethodTable& UserPanel::methods() const {
    static const host::MethodTable table = host::MethodTable::of<UserPanel>(
        {{"SetNickname", &UserPanel::SetNickname}, {"SetCountry", &UserPanel::SetCountry}}, Behaviour::methods());
    return table;
}

void UserPanel::reflect(host::Reflector<UserPanel>& r) { r.field("Nickname", &UserPanel::Nickname); }
