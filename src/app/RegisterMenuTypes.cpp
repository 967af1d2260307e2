/*
 * Adds the menu and garage component classes to the registry, so that scenes and templates can
 * name them. All of them use their bare class name as the string, and a string changed here must
 * change in the content that names it too.
 */
#include "app/RegisterGameTypes.h"

#include "host/content/ComponentRegistry.h"
#include "menu/BattlefieldCards.h"
#include "menu/GarageCamera.h"
#include "menu/GarageTouchScreen.h"
#include "menu/GroupButton.h"
#include "menu/MainMenuSelection.h"
#include "menu/StoreNoticeLabel.h"
#include "menu/UserInformation.h"
#include "menu/UserPanel.h"

// Component types of src/menu/.
void registerMenuTypes(host::ComponentRegistry& registry) {
    registry.add<MainMenuSelection>("MainMenuSelection");
    registry.add<GarageTouchScreen>("GarageTouchScreen");
    registry.add<GarageCamera>("GarageCamera");
    registry.add<UserInformation>("UserInformation");
    registry.add<UserPanel>("UserPanel");
    registry.add<GroupButton>("GroupButton");
    registry.add<StoreNoticeLabel>("StoreNoticeLabel");
    registry.add<BattlefieldCards>("BattlefieldCards");
}
