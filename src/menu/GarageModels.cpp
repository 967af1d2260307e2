/*
 * Fills the garage from the tank catalogue, making one child object per entry and leaving the
 * first one active.
 */
#include "menu/GarageModels.h"

#include "host/core/Log.h"
#include "host/core/SceneObject.h"
#include "host/core/World.h"
#include "host/render/TankModel.h"
#include "tanks/GarageTankParameters.h"
#include "tanks/TankCatalogue.h"

int GarageModels::build(host::SceneObject& parent) {
    const Quorvan::TankCatalogue* catalogue = Quorvan::TankCatalogue::instance();
    if (!catalogue || catalogue->tanks.empty()) {
        host::log::warning("garage '{}': no tank catalogue (assets/TankCatalogue.json), no models", parent.name());
        return 0;
    }
    int made = 0;
    for (const TankCatalogueEntry& entry : catalogue->tanks) {
        // The menu stores this object name as the chosen tank, so it has to stay the entry's
        // player name.
        host::SceneObject& model = parent.world().createObject(entry.playerName(), &parent.transform());
        // Hooks wait for the first showing, as for models placed in a scene.
        model.setActive(false);
        auto& look = model.addComponent<host::TankModel>();
        look.style = host::TankModels::style(entry.style);
        // An unknown style only warns: the model is still made, so child positions keep matching
        // catalogue positions.
        if (!look.style) host::log::warning("garage model '{}': unknown style '{}'", model.name(), entry.style);
        model.addComponent<GarageTankParameters>().ID = entry.tankId;
        model.setActive(made == 0);
        ++made;
    }
    return made;
}
