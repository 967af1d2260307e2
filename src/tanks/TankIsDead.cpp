/*
 * Credits the player for a kill when the dying tank's health sends "OnDead". The handler compares
 * the last hitter with the player's tank and, on a match, adds to the running battle's score and
 * money in TankGame, then emits a trace with the new totals.
 */
#include "tanks/TankIsDead.h"

#include "host/platform/Trace.h"
#include "state/GameControl.h"
#include "state/SceneWarnings.h"
#include "state/TankGame.h"
#include "tanks/Tank.h"
#include "tanks/TankPlayer.h"

namespace {
constexpr int kPriceShare = 8;  // a kill earns price / 8
}  // namespace

void TankIsDead::OnDead() {
    Tank* tank = getComponent<Tank>();
    if (!tank) SceneWarnings::missing(*this, "Tank on its object");
    // LatestHit is compared with the scene object that carries TankPlayer, so a kill by a teammate
    // earns nothing.
    const TankPlayer* player = GameControl::Instance().tankPlayer();
    // No player's tank (not placed yet, or gone first): nobody to credit.
    if (!tank || !player || tank->LatestHit != player->sceneObject()) return;
    TankGame::PlayerScore += ScorePlus;
    // Whole-number division drops the remainder: a price of 1500 earns 187, and one below 8 earns
    // 0.
    const int earned = tank->tankPrice / kPriceShare;
    TankGame::EarnedMoney += earned;
    host::trace::emit("money", {{"reason", "kill"},
                                {"tank", sceneObject()->name()},
                                {"earned", earned},
                                {"EarnedMoney", TankGame::EarnedMoney},
                                {"PlayerScore", TankGame::PlayerScore}});
}

// Makes OnDead reachable by name; passing the base table along keeps the methods that Behaviour
// offers.
const host::MethodTable& TankIsDead::methods() const {
    static const host::MethodTable table =
        host::MethodTable::of<TankIsDead>({{"OnDead", &TankIsDead::OnDead}}, Behaviour::methods());
    return table;
}

void TankIsDead::reflect(host::Reflector<TankIsDead>& r) { r.field("ScorePlus", &TankIsDead::ScorePlus); }
