/*
 * Keeps a list of the player's recent kills, newest first, and maps it onto a fixed set of text
 * lines. OnDamage builds the message and puts it at the front; OnUpdate removes expired entries,
 * then shows, fades or hides each line by its index.
 */
#include "hud/KillFeed.h"

#include <fmt/format.h>

#include "host/content/Reflect.h"
#include "host/core/Clock.h"
#include "host/core/SceneObject.h"
#include "host/ui/Text.h"
#include "host/ui/UiReflect.h"
#include "weapons/DamageManager.h"

void KillFeed::reflect(host::Reflector<KillFeed>& r) {
    r.field("Lines", &KillFeed::Lines).field("ShowTime", &KillFeed::ShowTime).field("FadeTime", &KillFeed::FadeTime);
    r.field("LineColor", &KillFeed::LineColor);
}

std::string KillFeed::displayName(const std::string& objectName) {
    const std::size_t cut = objectName.find(" (");
    // "M4A1 (2)" becomes "M4A1"; a name without " (" is returned whole.
    return cut == std::string::npos ? objectName : objectName.substr(0, cut);
}

std::string KillFeed::message(const std::string& tankName, int tankPrice) {
    // Integer division drops the fraction: a price of 4500 gives 562.
    return fmt::format("{} destroyed  +{}$", displayName(tankName), tankPrice / kPriceShare);
}

void KillFeed::OnDamage(const ZelkWeaponSystem::DamageReport& report) {
    if (!report.killed || !byPlayer(report) || !report.victim || !report.victim->sceneObject()) return;
    entries_.push_front({message(report.victim->sceneObject()->name(), report.victim->tankPrice), host::Time::time()});
    // The oldest kills fall off the back when there are more than the lines can show.
    if (entries_.size() > Lines.size()) entries_.resize(Lines.size());
}

void KillFeed::OnUpdate() {
    // Entries are in order of age, so expiry only has to look at the back.
    const double now = host::Time::time();
    while (!entries_.empty() && now - entries_.back().born >= ShowTime) entries_.pop_back();
    const bool hidden = hiddenNow();
    for (std::size_t i = 0; i < Lines.size(); ++i) {
        host::Text* line = Lines[i].get();
        if (!line) continue;
        const bool shown = !hidden && i < entries_.size();
        if (line->sceneObject()->activeSelf() != shown) line->sceneObject()->setActive(shown);
        if (!shown) continue;
        line->setText(entries_[i].text);
        const float left = ShowTime - static_cast<float>(now - entries_[i].born);
        // Reset from LineColor each frame; otherwise the alpha factor below would compound. With
        // 0.3 s left of a 0.6 s fade, it is one half.
        line->color = LineColor;
        line->color.a *= host::math::clamp01(left / FadeTime);
    }
}
