// The touch sight's drag vector, its flags, and the gun head that follows the tracked target.
#include <vector>

#include "control/HeadRotation.h"
#include "control/TankTouchSight.h"
#include "game/control/ControlWorld.h"
#include "host/ui/PointerEvent.h"
#include "state/GameSettings.h"
#include "state/PlayerOptions.h"

namespace {

using control_test::ControlWorld;

// Drives a TankTouchSight with hand-made pointer events. A listener on the static PointerDrag
// keeps the values sent, in order, so received.back() is the newest and the size tells whether a
// touch was ignored.
class TouchSightTest : public ControlWorld {
protected:
    TouchSightTest() {
        makeTank(10.0f);
        host::SceneObject& sightCamera = world().createObject("Sight");
        cam = &sightCamera.addComponent<host::Camera>();
        // Published before the two frames run, because the sight takes its camera from
        // GameControl; without it ThisCamera would not be cam.
        GameControl::Instance().FpsCamera = cam;
        sight = &world().createObject("TouchArea").addComponent<TankTouchSight>();
        TankTouchSight::PointerDrag.addListener([this](host::Vec2 v) { received.push_back(v); });
        settings().sensitivity(2.0f);
        frames(2);  // the sight binds the published sight camera
    }

    static Quorvan::GameSettings& settings() { return *Quorvan::GameSettings::instance(); }
    host::PointerEvent at(float x, float y) {
        host::PointerEvent e;
        e.position = {x, y};
        // OnDrag ignores an event whose receiver is null, so events built here name the sight's
        // own object.
        e.receiver = sight->sceneObject();
        return e;
    }

    host::Camera* cam = nullptr;
    TankTouchSight* sight = nullptr;
    std::vector<host::Vec2> received;
};

TEST_F(TouchSightTest, DragIsTheOffsetFromThePressTimesTheSensitivity) {
    ASSERT_EQ(sight->ThisCamera.get(), cam);
    sight->OnPointerDown(at(200, 250));
    EXPECT_FALSE(GameControl::Instance()._findEnemy);
    sight->OnDrag(at(500, 250));  // 0.3 of the view's width to the right
    ASSERT_EQ(received.size(), 2u);
    EXPECT_FLOAT_EQ(received[0].x, 0.0f);  // at the press point
    EXPECT_NEAR(received[1].x, 0.6f, 1e-5f);
    EXPECT_FLOAT_EQ(received[1].y, 0.0f);
    sight->OnDrag(at(500, 480));  // straight up: unchanged
    EXPECT_NEAR(received.back().x, 0.6f, 1e-5f);

    // A new sensitivity counts from the next drag event.
    settings().sensitivity(1.0f);
    // The pointer has not moved since the last drag, so the change from 0.6 to 0.3 comes from the
    // sensitivity alone: 0.3 x 1 instead of 0.3 x 2.
    sight->OnDrag(at(500, 480));
    EXPECT_NEAR(received.back().x, 0.3f, 1e-5f);
    EXPECT_NEAR(controller->movementVector.x, 0.3f, 1e-5f);  // the controller listens
}

TEST_F(TouchSightTest, OffsetIsClampedInViewportUnits) {
    // The view is now a tenth of the width it had, about 100 pixels. The drag from 10 to 990 spans
    // 9.8 views and is cut to 2.8, then doubled by the sensitivity to 5.6. Clamping after the
    // multiplication would give 2.8.
    cam->rect = {0.45f, 0.0f, 0.1f, 1.0f};  // a narrow sight: a screen drag spans many views
    sight->OnPointerDown(at(10, 250));
    sight->OnDrag(at(990, 250));
    EXPECT_NEAR(received.back().x, 2.8f * 2.0f, 1e-4f);
    sight->OnDrag(at(-2000, 250));
    EXPECT_NEAR(received.back().x, -2.8f * 2.0f, 1e-4f);
}

TEST_F(TouchSightTest, ReleaseSendsZeroSetsFindEnemyAndStopsAutoFire) {
    GameControl& game = GameControl::Instance();
    game.autoshoot = true;
    sight->OnPointerDown(at(400, 250));
    sight->OnPointerUp(at(400, 250));
    EXPECT_EQ(received.back(), host::Vec2(0.0f));
    EXPECT_TRUE(game._findEnemy);
    EXPECT_FALSE(game.autoshoot);
    EXPECT_EQ(sight->pointerDownPosition, host::Vec2(0.0f));

    // A drag that names no receiver is ignored.
    const size_t count = received.size();
    host::PointerEvent stray = at(600, 250);
    stray.receiver = nullptr;
    sight->OnDrag(stray);
    EXPECT_EQ(received.size(), count);
}

TEST_F(TouchSightTest, WithoutPlayerTankOrCameraTouchesChangeNothing) {
    GameControl& game = GameControl::Instance();
    // Both the bound camera and the main one have to go, so that the press has no view to measure
    // in. It then returns without sending a value and without clearing _findEnemy, which a normal
    // press sets to false.
    sight->ThisCamera.reset();
    cam->setEnabled(false);  // no main camera either
    sight->OnPointerDown(at(400, 250));
    sight->OnDrag(at(600, 250));
    EXPECT_TRUE(received.empty());
    EXPECT_TRUE(game._findEnemy);

    game.tankPlayer(nullptr);
    game.autoshoot = true;
    sight->OnPointerUp(at(400, 250));
    EXPECT_TRUE(game.autoshoot);
}

TEST_F(TouchSightTest, HeadAimsAtTheTrackedTargetAndRestsWithout) {
    host::SceneObject& player = *world().find("Player");
    Tank& tank = *player.getComponent<Tank>();
    // The gun and the pointer are both children of the turret, so the gun's local rotation is its
    // pose relative to the turret.
    host::SceneObject& turret = world().createObject("Turret", &player.transform());
    host::SceneObject& gun = world().createObject("Gun", &turret.transform());
    host::SceneObject& pointer = world().createObject("HeadPointer", &turret.transform());
    tank.Turret = &turret.transform();
    tank.MainGun = &gun;
    HeadRotation& head = player.addComponent<HeadRotation>();
    head.headRotation = &pointer;
    host::SceneObject& enemy = world().createObject("Enemy");
    enemy.transform().setPosition({0, 10, 20});  // above: the gun pitches up
    frames(1);

    head.autoTrackTarget(&enemy);
    EXPECT_EQ(head.autoTrackTarget(), &enemy);
    frames(30);
    // A forward z below 0.999 means a tilt of more than about 2.6 degrees, and a positive y means
    // it goes upward.
    EXPECT_LT(gun.transform().forward().z, 0.999f);
    EXPECT_GT(gun.transform().forward().y, 0.0f);

    head.autoTrackTarget(nullptr);
    frames(1);
    // One frame without a target is enough: the gun is back at its local rest rotation, with no
    // easing left over.
    EXPECT_FLOAT_EQ(host::math::angle(gun.transform().localRotation(), host::math::identity()), 0.0f);
}

}  // namespace

namespace {

// Follow-finger: the turret turns as far as the finger moves (a tenth of the view's width turns
// it FollowDegreesPerStep at the reference sensitivity) and stops when the finger stops.
TEST_F(TouchSightTest, FollowFingerTurnsByTheFingersMovementAndStops) {
    Quorvan::PlayerOptions::aimMode(Quorvan::PlayerOptions::AimMode::FollowFinger);
    settings().sensitivity(TankTouchSight::kReferenceSensitivity);
    Tank& tank = *controller->TargetTank;
    host::SceneObject& turret = world().createObject("Turret", &tank.sceneObject()->transform());
    tank.Turret = &turret.transform();
    const auto yaw = [&] {
        const float y = turret.transform().localEulerAngles().y;
        return y > 180.0f ? y - 360.0f : y;
    };
    ASSERT_FLOAT_EQ(sight->FollowDegreesPerStep, 9.0f);

    sight->OnPointerDown(at(200, 250));
    sight->OnDrag(at(300, 250));  // 0.1 of the 1000 px view to the right
    frames(1);
    EXPECT_NEAR(yaw(), 9.0f, 1e-3f);
    frames(20);  // the finger rests: the turret stays
    EXPECT_NEAR(yaw(), 9.0f, 1e-3f);
    sight->OnDrag(at(250, 400));  // half as far back, and up (ignored)
    frames(5);
    EXPECT_NEAR(yaw(), 4.5f, 1e-3f);
    sight->OnPointerUp(at(250, 400));
    frames(5);
    EXPECT_NEAR(yaw(), 4.5f, 1e-3f);
    // The stick's turn vector never left (0, 0).
    for (const host::Vec2& v : received) EXPECT_FLOAT_EQ(v.x, 0.0f);
}

TEST_F(TouchSightTest, WithoutAStoredChoiceTheMouseFollowsAndTouchIsTheStick) {
    host::PointerEvent mouse = at(200, 250);
    mouse.pointerId = host::PointerEvent::kMouseLeft;
    sight->OnPointerDown(mouse);
    EXPECT_EQ(sight->aimMode(), Quorvan::PlayerOptions::AimMode::FollowFinger);
    sight->OnPointerUp(mouse);
    sight->OnPointerDown(at(200, 250));
    EXPECT_EQ(sight->aimMode(), Quorvan::PlayerOptions::AimMode::Stick);
}

}  // namespace
