/*
 * Switches the component's own object on or off with a click sound, and adds Show and Hide by name
 * to Behaviour's method table.
 */
#include "settings/SubPage.h"

#include "host/core/SceneObject.h"
#include "settings/ButtonSounds.h"

void SubPage::Show() {
    ButtonSounds::click();
    sceneObject()->setActive(true);
}

void SubPage::Hide() {
    ButtonSounds::click();
    sceneObject()->setActive(false);
}

const host::MethodTable& SubPage::methods() const {
    static const host::MethodTable table =
        host::MethodTable::of<SubPage>({{"Show", &SubPage::Show}, {"Hide", &SubPage::Hide}}, Behaviour::methods());
    return table;
}
