/*
 * Calls the registration functions of the asset groups one after another, behind a single entry
 * point.
 */
#include "assets/GameAssets.h"

#include "assets/BattlefieldTextures.h"
#include "assets/CombatSounds.h"
#include "assets/CombatSprites.h"
#include "assets/GameMeshes.h"
#include "assets/GameSounds.h"
#include "assets/GameTankStyles.h"
#include "assets/GameTextures.h"
#include "assets/IntroPictures.h"
#include "assets/MenuSprites.h"
#include "assets/MusicLoops.h"

void registerGameAssets() {
    // The static's initializer runs only on the first call, so later calls skip the lambda and
    // register nothing twice.
    static const bool done = [] {
        registerGameTextures();
        registerBattlefieldTextures();
        registerGameSounds();
        registerGameTankStyles();
        registerGameMeshes();
        registerIntroPictures();
        registerMenuSprites();
        registerMusicLoops();
        registerCombatSounds();
        registerCombatSprites();
        return true;
    }();
    (void)done;
}
