/*
 * Makes the HUD components available to content, each under its bare class name.
 */
#include "app/RegisterGameTypes.h"

#include "host/content/ComponentRegistry.h"
#include "hud/HudCommands.h"
#include "hud/IconRowLayout.h"
#include "hud/ScreenUIAdriputes.h"
#include "hud/TankHUD.h"
#include "hud/UiConnectPlayers.h"

// Component types of src/hud/.
void registerHudTypes([[maybe_unused]] host::ComponentRegistry& registry) {
    registry.add<TankHUD>("TankHUD");
    // The spelling is part of the content name, and --dump requests use it too, as in
    // "HUD/Clock:ScreenUIAdriputes".
    registry.add<ScreenUIAdriputes>("ScreenUIAdriputes");
    registry.add<IconRowLayout>("IconRowLayout");
    registry.add<UiConnectPlayers>("UiConnectPlayers");
    registry.add<HudCommands>("HudCommands");
}
