/*
 * Makes one card per battlefield from a template and lays them out as a large front card beside a
 * column of the rest. The work is done on the first successful call and the cards are kept, so
 * later calls return the same ones and their `front` has no effect. While the list is missing or
 * empty nothing is kept, and the next call tries again.
 */
#include "menu/BattlefieldCards.h"

#include <string>

#include "host/content/Instantiate.h"
#include "host/core/Log.h"
#include "host/core/SceneObject.h"
#include "host/core/Transform.h"
#include "host/ui/Image.h"
#include "host/ui/RectTransform.h"
#include "host/ui/Text.h"
#include "menu/Battlefields.h"

namespace {

// Searches direct children only. The first child with the name decides: if it lacks the component
// the result is null.
template <class T>
T* onChild(host::SceneObject& card, std::string_view name) {
    for (int i = 0; i < card.transform().childCount(); ++i) {
        host::SceneObject* child = card.transform().child(i)->sceneObject();
        if (child->name() == name) return child->getComponent<T>();
    }
    return nullptr;
}

}  // namespace

std::vector<host::Ref<host::SceneObject>> BattlefieldCards::cards(int front) {
    if (!cards_.empty()) return cards_;
    const Quorvan::Battlefields* list = Quorvan::Battlefields::instance();
    if (!list || list->battlefields.empty()) {
        host::log::warning("BattlefieldCards on '{}': no battlefields (assets/Battlefields.json), no cards",
                           sceneObject()->name());
        return cards_;
    }
    const int count = static_cast<int>(list->battlefields.size());
    const int columnCount = count - 1;
    // The column is as tall as the front card: 5 battlefields, a height of 500 and a gap of 20
    // give (500 - 3 * 20) / 4 = 110 per card. This counts on `front` being one of the cards. A
    // single battlefield has no column, and the check avoids dividing by zero.
    const float cardHeight =
        columnCount > 0 ? (frontSize.y - gap * static_cast<float>(columnCount - 1)) / static_cast<float>(columnCount)
                        : 0.0f;
    const float columnTop = frontPosition.y + frontSize.y / 2;
    int row = 0;
    for (const BattlefieldEntry& entry : list->battlefields) {
        host::SceneObject* card = host::instantiate(cardTemplate, transform());
        if (!card) break;  // the reason is logged
        card->setName("Card" + entry.scene);
        if (auto* picture = onChild<host::Image>(*card, "Picture")) picture->sprite = entry.card;
        if (auto* title = onChild<host::Text>(*card, "Name")) title->setText(entry.title);
        if (auto* rect = card->getComponent<host::RectTransform>()) {
            // The card is appended only at the end of the loop body, so the size is still this
            // card's index.
            if (static_cast<int>(cards_.size()) == front) {
                rect->anchoredPosition = frontPosition;
                rect->sizeDelta = frontSize;
            } else {
                // Positions are card centres. With the front card centred at y 0 the example above
                // gives 195, 65, -65 and -195. Only column cards advance row, so the front card
                // leaves no hole.
                const float y = columnTop - cardHeight / 2 - static_cast<float>(row++) * (cardHeight + gap);
                rect->anchoredPosition = {columnX, y};
                rect->sizeDelta = {columnWidth, cardHeight};
            }
        }
        cards_.emplace_back(card);
    }
    // Drawn on top, as the selection keeps the chosen card.
    if (front >= 0 && front < static_cast<int>(cards_.size()) && cards_[front])
        cards_[front]->transform().setSiblingIndex(transform()->childCount() - 1);
    return cards_;
}

// Read only while the cards are being made; changing them afterwards moves nothing.
void BattlefieldCards::reflect(host::Reflector<BattlefieldCards>& r) {
    r.field("cardTemplate", &BattlefieldCards::cardTemplate)
        .field("frontPosition", &BattlefieldCards::frontPosition)
        .field("frontSize", &BattlefieldCards::frontSize)
        .field("columnX", &BattlefieldCards::columnX)
        .field("columnWidth", &BattlefieldCards::columnWidth)
        .field("gap", &BattlefieldCards::gap);
}
