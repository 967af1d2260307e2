#pragma once

#include <vector>

#include "host/content/Reflect.h"
#include "host/content/TemplateRef.h"
#include "host/core/Behaviour.h"
#include "host/core/Math.h"
#include "host/core/Ref.h"

namespace host {
class SceneObject;
}

// Makes the menu's battlefield cards from the battlefield list, one copy of the card template
// each under its own object: the chosen card in the front slot, the others in a column beside
// it, filling the front slot's height. The selection swaps the cards' places from then on.
class BattlefieldCards final : public host::Behaviour {
public:
    host::TemplateRef cardTemplate;          // a card: Picture (image) and Name (text) children
    host::Vec2 frontPosition{-87.0f, 3.0f};  // anchored position of the front slot
    host::Vec2 frontSize{192.0f, 182.0f};
    float columnX = 99.0f;  // anchored x of the column of the other cards
    float columnWidth = 168.0f;
    float gap = 4.0f;  // between two cards of the column

    // The cards, in the list's order (named "Card" + scene); front is the one in the front slot.
    // Made once; later calls hand out the same cards.
    std::vector<host::Ref<host::SceneObject>> cards(int front);

    static void reflect(host::Reflector<BattlefieldCards>& r);

private:
    std::vector<host::Ref<host::SceneObject>> cards_;
};
