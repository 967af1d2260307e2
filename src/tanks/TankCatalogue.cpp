/*
 * Serves the packaged list of tank models: lookups scan it from the front, and the list builders
 * copy one column of it in the same order. The static instance() registers the class and then
 * leaves loading and keeping to SingletonAsset.
 */
#include "tanks/TankCatalogue.h"

#include "host/content/DataAssets.h"

void TankCatalogueEntry::reflect(host::Reflector<TankCatalogueEntry>& r) {
    r.field("tankId", &TankCatalogueEntry::tankId)
        .field("tankName", &TankCatalogueEntry::tankName)
        .field("health", &TankCatalogueEntry::health)
        .field("price", &TankCatalogueEntry::price)
        .field("speed", &TankCatalogueEntry::speed)
        .field("gunDamage", &TankCatalogueEntry::gunDamage)
        .field("style", &TankCatalogueEntry::style)
        .field("playerTemplate", &TankCatalogueEntry::playerTemplate)
        .field("enemyTemplate", &TankCatalogueEntry::enemyTemplate)
        .field("teamTemplate", &TankCatalogueEntry::teamTemplate);
}

// "PlayerTanks/Tank_player (6)" gives "Tank_player (6)"; a path outside that folder comes back
// whole.
std::string TankCatalogueEntry::playerName() const {
    constexpr std::string_view kFolder = "PlayerTanks/";
    const std::string& path = playerTemplate.path;
    return path.starts_with(kFolder) ? path.substr(kFolder.size()) : path;
}

namespace Quorvan {

// Hides the base class's instance() so that the class is registered before the base tries to load
// it; calling the base directly would skip that step.
TankCatalogue* TankCatalogue::instance() {
    host::DataAssets::add<TankCatalogue>("TankCatalogue");
    return SingletonAsset<TankCatalogue>::instance();
}

// The result points into the tanks vector, so it is valid only while that vector is neither
// changed nor destroyed. With a duplicate id the first entry wins.
const TankCatalogueEntry* TankCatalogue::byId(int tankId) const {
    for (const TankCatalogueEntry& entry : tanks)
        if (entry.tankId == tankId) return &entry;
    return nullptr;
}

const TankCatalogueEntry* TankCatalogue::byPlayerName(std::string_view name) const {
    for (const TankCatalogueEntry& entry : tanks)
        if (entry.playerName() == name) return &entry;
    return nullptr;
}

std::vector<std::string> TankCatalogue::playerNames() const {
    std::vector<std::string> names;
    for (const TankCatalogueEntry& entry : tanks) names.push_back(entry.playerName());
    return names;
}

// Entries are not filtered, so index i here, in teamTemplates() and in playerNames() is the same
// tank as tanks[i].
std::vector<host::TemplateRef> TankCatalogue::enemyTemplates() const {
    std::vector<host::TemplateRef> templates;
    for (const TankCatalogueEntry& entry : tanks) templates.push_back(entry.enemyTemplate);
    return templates;
}

std::vector<host::TemplateRef> TankCatalogue::teamTemplates() const {
    std::vector<host::TemplateRef> templates;
    for (const TankCatalogueEntry& entry : tanks) templates.push_back(entry.teamTemplate);
    return templates;
}

void TankCatalogue::reflect(host::Reflector<TankCatalogue>& r) { r.field("tanks", &TankCatalogue::tanks); }

}  // namespace Quorvan
