/*
 * Makes sibling buttons behave as tabs. A click runs the configured actions and then selects this
 * button, which releases the others in the group.
 */
#include "menu/GroupButton.h"

#include "host/core/SceneObject.h"
#include "host/ui/Button.h"
#include "host/ui/Image.h"
#include "host/ui/UiReflect.h"

void GroupButton::OnCreate() {
    thisButton = getComponent<host::Button>();
    if (!thisButton) return;
    // Listeners added in code go; the scene's wired calls stay.
    thisButton->onClick.removeAllListeners();
    thisButton->onClick.addListener([this] { onClick(); });
}

void GroupButton::onClick() {
    clickEvent.invoke();
    // An action may already have enabled this tab, as the menu's page change does; enabling it
    // twice ends in the same state.
    enable();
}

void GroupButton::enable() {
    if (thisButton) {
        if (auto* image = thisButton->getComponent<host::Image>()) image->sprite = enabledSprite;
        thisButton->interactable = false;
    }
    host::Transform* parent = transform() ? transform()->parent() : nullptr;
    if (!parent) return;
    // The group is whatever lies under the shared parent, at deeper levels too. disable() never
    // calls enable(), so the loop can't bounce back.
    for (GroupButton* other : parent->sceneObject()->getComponentsInChildren<GroupButton>()) {
        if (other != this) other->disable();
    }
}

void GroupButton::disable() {
    if (!thisButton) return;
    thisButton->interactable = true;
    if (auto* image = thisButton->getComponent<host::Image>()) image->sprite = disabledSprite;
}

void GroupButton::reflect(host::Reflector<GroupButton>& r) {
    r.field("enabledSprite", &GroupButton::enabledSprite)
        .field("disabledSprite", &GroupButton::disabledSprite)
        .field("clickEvent", &GroupButton::clickEvent);
}
