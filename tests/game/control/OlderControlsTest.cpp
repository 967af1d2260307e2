// The older controller's sight-view UI placement and the press-and-hold auto-fire widget.
#include "cameras/TankCamera.h"
#include "control/PointerClicker.h"
#include "control/TankController.h"
#include "game/control/ControlWorld.h"
#include "host/ui/PointerEvent.h"
#include "host/ui/RectTransform.h"

namespace {

using control_test::ControlWorld;

// Covers two older pieces of the controls by calling their methods directly. The controller test
// switches the chase camera off by hand and reads how the shared UI list is shown and placed for
// each view. The widget test passes a pointer event straight to the handlers, so the auto-fire
// flag can be read without running a frame.
class OlderControlsTest : public ControlWorld {};

TEST_F(OlderControlsTest, TankControllerPinsTheSecondElementByTheViewInUse) {
    host::SceneObject& chaseObject = world().createObject("Chase");
    chaseObject.setTag("MainCamera");
    host::Camera& chaseCam = chaseObject.addComponent<host::Camera>();
    TankCamera& chase = chaseObject.addComponent<TankCamera>();
    host::SceneObject& sightUi = world().createObject("SightUi");
    host::SceneObject& panel = world().createObject("Panel");
    host::RectTransform& rect = panel.addComponent<host::RectTransform>();
    chase.Uielements = {&sightUi, &panel};
    Tank& tank = makeTank(10.0f);
    TankController& older = tank.sceneObject()->addComponent<TankController>();
    older.TargetTank = &tank;
    frames(1);
    ASSERT_EQ(older.fpscameraUIElements().size(), 2u);

    older.ZoomsNightModeSet();  // the chase camera is the main one
    EXPECT_FALSE(sightUi.activeSelf());
    EXPECT_EQ(rect.anchorMin, host::Vec2(1, 0));
    EXPECT_EQ(rect.anchorMax, host::Vec2(1, 0));
    EXPECT_EQ(rect.anchoredPosition, host::Vec2(-112, 197));

    // No frame may run between this and the checks: with every camera off, TankCamera would turn
    // the chase camera on again in its next update.
    chaseCam.setEnabled(false);  // no main camera: the sight view
    older.ZoomsNightModeSet();
    EXPECT_TRUE(sightUi.activeSelf());
    EXPECT_EQ(rect.anchorMin, host::Vec2(0, 0.5f));
    EXPECT_EQ(rect.anchoredPosition, host::Vec2(105, 50));

    // Its switch only walks the camera list and leaves the UI alone; it does not drive.
    older.SwithCamera();
    // The second element's state is not touched either way; what counts is that the index moved
    // from 0 to 1 while the UI stayed as ZoomsNightModeSet left it.
    EXPECT_TRUE(sightUi.activeSelf());
    EXPECT_EQ(chase.indexCamera, 1);
}

TEST_F(OlderControlsTest, HoldingThePointerClickerAutoFires) {
    host::SceneObject& widget = world().createObject("AutoFire");
    PointerClicker& clicker = widget.addComponent<PointerClicker>();
    int downs = 0, ups = 0;
    clicker.onPointerDownEvent.addListener([&] { ++downs; });
    clicker.onPointerUpEvent.addListener([&] { ++ups; });
    // Built by hand with the widget as its receiver, since no input system delivers it here.
    host::PointerEvent e;
    e.receiver = &widget;
    clicker.OnPointerDown(e);
    EXPECT_TRUE(GameControl::Instance().autoshoot);
    clicker.OnPointerUp(e);
    EXPECT_FALSE(GameControl::Instance().autoshoot);
    EXPECT_EQ(downs, 1);
    EXPECT_EQ(ups, 1);
}

}  // namespace
