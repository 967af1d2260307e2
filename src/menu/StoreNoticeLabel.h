#pragma once

#include "host/content/Reflect.h"
#include "host/core/Behaviour.h"
#include "host/core/Ref.h"

namespace host {
class SceneObject;
class Text;
}  // namespace host

// One line on the menu about the saved data (a damaged file repaired or restored, money that
// cannot be read, changes that cannot be saved); its band stays hidden when there is nothing to
// tell. A tap on the band hides it.
class StoreNoticeLabel final : public host::Behaviour {
public:
    host::Ref<host::Text> label;        // the line
    host::Ref<host::SceneObject> band;  // what is shown and hidden: the label's background

    void OnStart() override;
    // Hides the band (its button).
    void Dismiss();

    static void reflect(host::Reflector<StoreNoticeLabel>& r);
    const host::MethodTable& methods() const override;
};
