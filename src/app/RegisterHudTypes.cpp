/*
 * Adds the battle display's component classes to the registry, from the tank HUD to hit feedback
 * and enemy markers. Each call ties a C++ type to the name that scenes and templates use, and
 * nothing is created here.
 */
#include "app/RegisterGameTypes.h"

#include "battle/HudCommands.h"
#include "host/content/ComponentRegistry.h"
#include "hud/AdvertButton.h"
#include "hud/DamageNumbers.h"
#include "hud/DeathBanner.h"
#include "hud/DriveBlockedHint.h"
#include "hud/DriveHint.h"
#include "hud/EdgeArrows.h"
#include "hud/EnemyMarkers.h"
#include "hud/FinalClockText.h"
#include "hud/HitDirectionMark.h"
#include "hud/HitMarker.h"
#include "hud/HudLayout.h"
#include "hud/IconRowLayout.h"
#include "hud/KillFeed.h"
#include "hud/LowHealthWarning.h"
#include "hud/ScreenUIAdriputes.h"
#include "hud/SideTint.h"
#include "hud/TankHUD.h"
#include "hud/UiConnectPlayers.h"

// Component types of src/hud/.
void registerHudTypes([[maybe_unused]] host::ComponentRegistry& registry) {
    registry.add<TankHUD>("TankHUD");
    // The odd spelling is part of the content name, so changing the string here alone would break
    // content that uses it.
    registry.add<ScreenUIAdriputes>("ScreenUIAdriputes");
    registry.add<IconRowLayout>("IconRowLayout");
    registry.add<UiConnectPlayers>("UiConnectPlayers");
    // Declared in src/battle/ but registered with the HUD types, so look here for its content
    // name.
    registry.add<HudCommands>("HudCommands");
    registry.add<DeathBanner>("DeathBanner");
    // The combat feedback over the battle view.
    registry.add<HitMarker>("HitMarker");
    registry.add<DamageNumbers>("DamageNumbers");
    registry.add<KillFeed>("KillFeed");
    registry.add<HitDirectionMark>("HitDirectionMark");
    registry.add<LowHealthWarning>("LowHealthWarning");
    registry.add<DriveBlockedHint>("DriveBlockedHint");
    registry.add<EnemyMarkers>("EnemyMarkers");
    registry.add<EdgeArrows>("EdgeArrows");
    registry.add<HudLayout>("HudLayout");
    registry.add<DriveHint>("DriveHint");
    registry.add<SideTint>("SideTint");
    registry.add<FinalClockText>("FinalClockText");
    // A new HUD component needs its header included above and its own add call here before content
    // can name it.
    registry.add<AdvertButton>("AdvertButton");
}
