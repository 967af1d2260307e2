/*
 * Serves the battlefield list as one shared asset and answers lookups by scene name.
 */
#include "menu/Battlefields.h"

#include "host/content/DataAssets.h"
#include "host/ui/UiReflect.h"

void BattlefieldEntry::reflect(host::Reflector<BattlefieldEntry>& r) {
    r.field("scene", &BattlefieldEntry::scene)
        .field("title", &BattlefieldEntry::title)
        .field("card", &BattlefieldEntry::card);
}

namespace Quorvan {

Battlefields* Battlefields::instance() {
    // Registration precedes the lookup on each call, so no caller has to register the list
    // beforehand.
    host::DataAssets::add<Battlefields>("Battlefields");
    return SingletonAsset<Battlefields>::instance();
}

std::vector<std::string> Battlefields::sceneNames() {
    std::vector<std::string> names;
    if (const Battlefields* list = instance())
        for (const BattlefieldEntry& entry : list->battlefields) names.push_back(entry.scene);
    return names;
}

int Battlefields::indexOf(std::string_view scene) const {
    // The first match wins if two entries share a scene name; the result indexes battlefields
    // directly.
    for (std::size_t i = 0; i < battlefields.size(); ++i)
        if (battlefields[i].scene == scene) return static_cast<int>(i);
    return -1;
}

void Battlefields::reflect(host::Reflector<Battlefields>& r) { r.field("battlefields", &Battlefields::battlefields); }

}  // namespace Quorvan
