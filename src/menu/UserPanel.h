#pragma once

#include "host/content/Reflect.h"
#include "host/core/Behaviour.h"
#include "host/core/Ref.h"

namespace host {
class SceneObject;
}

// The user page: the player types a nickname and confirms it.
class UserPanel final : public host::Behaviour {
public:
    host::Ref<host::SceneObject> Nickname;  // carries the label with the typed nickname

    // Stores the typed nickname (a name under two characters is ignored by the store), then shows
    // what is stored.
    void SetNickname();
    // Offered by the page; does nothing.
    void SetCountry();

    void OnStart() override;

    static void reflect(host::Reflector<UserPanel>& r);
    const host::MethodTable& methods() const override;

private:
    void showStored();
};
