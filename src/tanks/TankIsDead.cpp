/*
 * Pays out for a dead tank when its last recorded hitter is the player's own tank. OnDead is
 * reached by name through the method table, checks the hitter, then raises the score and earnings
 * shared in TankGame and traces the new totals. Other deaths leave them unchanged.
 */
#include "tanks/TankIsDead.h"

#include "battle/GameManager.h"
#include "control/Player_controller.h"
#include "host/platform/Trace.h"
#include "state/TankGame.h"
#include "tanks/Tank.h"

namespace {
constexpr int kPriceShare = 8;  // a kill earns price / 8
}  // namespace

void TankIsDead::OnDead() {
    Tank* tank = getComponent<Tank>();
    GameManager* rules = TankGame::TankGameManager.get();
    if (!tank || !rules || !rules->playerController || !rules->playerController->TargetTank) return;
    if (tank->LatestHit != rules->playerController->TargetTank->sceneObject()) return;
    TankGame::PlayerScore += ScorePlus;
    // Integer division drops the remainder: a price of 4500 earns 562.
    const int earned = tank->tankPrice / kPriceShare;
    TankGame::EarnedMoney += earned;
    host::trace::emit("money", {{"reason", "kill"},
                                {"tank", sceneObject()->name()},
                                {"earned", earned},
                                {"EarnedMoney", TankGame::EarnedMoney},
                                {"PlayerScore", TankGame::PlayerScore}});
}

const host::MethodTable& TankIsDead::methods() const {
    // Built once, on the first call, and chained to Behaviour's table so that inherited names can
    // still be found.
    static const host::MethodTable table =
        host::MethodTable::of<TankIsDead>({{"OnDead", &TankIsDead::OnDead}}, Behaviour::methods());
    return table;
}

void TankIsDead::reflect(host::Reflector<TankIsDead>& r) { r.field("ScorePlus", &TankIsDead::ScorePlus); }
