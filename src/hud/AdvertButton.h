#pragma once

#include "host/content/Reflect.h"
#include "host/core/Behaviour.h"
#include "host/core/Ref.h"

namespace host {
class RectTransform;
}

// A button that offers an advert: shown only where the game has an advert service to show one
// with. Where there is none (every build today, and never on a desktop) it hides itself and
// `widen` (the row's other button) takes the whole row.
class AdvertButton final : public host::Behaviour {
public:
    host::Ref<host::RectTransform> widen;

    static bool advertsAvailable();

    static void reflect(host::Reflector<AdvertButton>& r) { r.field("widen", &AdvertButton::widen); }

    void OnEnable() override;
};
