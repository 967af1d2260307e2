#include "menu/StoreNoticeLabel.h"

#include "host/core/Log.h"
#include "host/core/SceneObject.h"
#include "host/ui/Text.h"
#include "state/GameSettings.h"

void StoreNoticeLabel::OnStart() {
    Quorvan::GameSettings* settings = Quorvan::GameSettings::instance();
    const std::string notice = settings ? settings->takeSavedDataNotice() : std::string();
    if (!label && !notice.empty())
        host::log::warning("{}: StoreNoticeLabel has no label to show \"{}\"", sceneObject()->name(), notice);
    if (label) label->setText(notice);
    if (band) band->setActive(!notice.empty() && label);
}

void StoreNoticeLabel::Dismiss() {
    if (band) band->setActive(false);
}

void StoreNoticeLabel::reflect(host::Reflector<StoreNoticeLabel>& r) {
    r.field("label", &StoreNoticeLabel::label).field("band", &StoreNoticeLabel::band);
}

const host::MethodTable& StoreNoticeLabel::methods() const {
    static const host::MethodTable table =
        host::MethodTable::of<StoreNoticeLabel>({{"Dismiss", &StoreNoticeLabel::Dismiss}}, Behaviour::methods());
    return table;
}
