/*
 * Forwards to registerGameAssets, so RegisterHostTypes.cpp needs no asset header.
 */
#include "app/RegisterHostTypes.h"
#include "assets/GameAssets.h"

void registerAssets() { registerGameAssets(); }
