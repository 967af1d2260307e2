/*
 * Works out a battle's pay and passes it to the savings in parts, remembering in shared statics
 * which battle was last paid and how much.
 */
#include "battle/BattleEarnings.h"

#include "host/platform/Trace.h"
#include "state/GameSettings.h"

int BattleEarnings::total(int difficulty, int rawEarnings, int score) {
    if (score <= 0) return 0;
    // Difficulty 1, raw earnings 100 and score 5 give 250 / 6 = 41.
    return ((difficulty + 1) * rawEarnings + score * 10) / 6;
}

int BattleEarnings::creditOnce(host::SceneObject* battle, int battleTotal) {
    if (!battle || battle_.get() != battle) {
        battle_ = battle;
        credited_ = 0;
    }
    const int due = battleTotal - credited_;
    Quorvan::GameSettings* settings = Quorvan::GameSettings::instance();
    // One transaction; refused while the stored money cannot be read, so it is never overwritten.
    if (due <= 0 || !settings || !settings->creditMoney(due)) return 0;
    // Raised only after a successful credit, so a refused amount stays due.
    credited_ = battleTotal;
    host::trace::emit("money_credit", {{"credited", due}, {"battleTotal", battleTotal}, {"money", settings->money()}});
    return due;
}

void BattleEarnings::reset() {
    battle_.reset();
    credited_ = 0;
}
