#include "assets/GameAssets.h"

#include "assets/BattlefieldTextures.h"
#include "assets/GameMeshes.h"
#include "assets/GameSounds.h"
#include "assets/GameTankStyles.h"
#include "assets/GameTextures.h"

void registerGameAssets() {
    static const bool done = [] {
        registerGameTextures();
        registerBattlefieldTextures();
        registerGameSounds();
        registerGameTankStyles();
        registerGameMeshes();
        return true;
    }();
    (void)done;
}
