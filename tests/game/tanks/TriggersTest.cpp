/*
 * Checks the triggers that stop a player tank from driving into obstacles, and a track animation
 * that has no belts. The trigger test calls the stay and exit callbacks by hand and reads the
 * tank's two drive flags straight after, so no frame or real overlap is involved. The belt test
 * lets activation and a few frames run under a log capture instead.
 */
#include <algorithm>

#include "game/tanks/TankWorld.h"
#include "host/platform/LogCapture.h"
#include "tanks/TankTrackAnimation.h"
#include "tanks/TriggerDetection.h"

namespace {

using tanks_test::TankWorld;

class TriggersTest : public TankWorld {
protected:
    host::BoxCollider& collider(const char* tag) {
        host::SceneObject& object = world().createObject(tag);
        object.setTag(tag);
        return object.addComponent<host::BoxCollider>();
    }
};

TEST_F(TriggersTest, WorldElementsBlockTheirSideUntilAnOverlapEndsAndOtherTagsDoNothing) {
    Tank& tank = make("PlayerTanks/Tank_player (5)");
    TriggerDetection* front = nullptr;
    TriggerDetection* rear = nullptr;
    // Any trigger whose id is not kFront lands in rear, so this relies on the tank having just the
    // two.
    for (auto* trigger : tank.getComponentsInChildren<TriggerDetection>()) {
        (trigger->colliderID == TriggerDetection::kFront ? front : rear) = trigger;
    }
    ASSERT_TRUE(front && rear);
    host::BoxCollider& wall = collider("WorldElement");
    host::BoxCollider& crate = collider("WorldElement");
    host::BoxCollider& enemy = collider("Enemy");

    front->OnTriggerStay(enemy);
    EXPECT_TRUE(tank.playerMoveForward);
    front->OnTriggerStay(wall);
    front->OnTriggerStay(crate);
    EXPECT_FALSE(tank.playerMoveForward);
    EXPECT_TRUE(tank.playerMoveBack);
    front->OnTriggerExit(wall);  // the crate still overlaps, yet forward driving is free again
    EXPECT_TRUE(tank.playerMoveForward);
    // The flags are independent: the rear trigger blocks reversing while forward driving stays
    // free.
    rear->OnTriggerStay(crate);
    EXPECT_FALSE(tank.playerMoveBack);
    rear->currentTank.reset();
    rear->OnTriggerExit(crate);  // without a tank: nothing
    EXPECT_FALSE(tank.playerMoveBack);
}

TEST_F(TriggersTest, AModelWithoutABeltWarnsOnceAndNeverScrolls) {
    host::LogCapture log;
    host::SceneObject& object = world().createObject("Bare model");
    // Kept inactive until both components are on it, so that neither wakes up before the other
    // exists.
    object.setActive(false);
    object.addComponent<Tank>();
    auto& track = object.addComponent<TankTrackAnimation>();
    object.setActive(true);
    // Several frames run so that a warning repeated per frame would push the count above 1.
    frames(3);
    const auto warnings = log.texts(spdlog::level::warn);
    EXPECT_EQ(std::count(warnings.begin(), warnings.end(),
                         "Rali animation is not working, for fix add rali material in script"),
              1);
    track.MoveTrack({-1, 0}, std::nullopt);  // no belts: nothing to move, nothing breaks
    EXPECT_FALSE(track.render_l);
}

}  // namespace
