/*
 * Feeds pointer, key and gamepad events into a UI world on a 1280 x 720 canvas and checks who
 * receives them. Events are queued by calls such as pointerDown and reach handlers when w.frames()
 * runs, so the logs and joystick axes are checked after it, while raycast and handlerAt answer
 * straight away. The first half covers routing: draw order, press capture, several pointers,
 * handlers on parents and destroyed receivers. The second half drives fixed and floating joysticks
 * through the same path and compares their axes with hand-computed offsets.
 */
#include <gtest/gtest.h>

#include "UiTestWorld.h"
#include "host/ui/Button.h"
#include "host/ui/FixedJoystick.h"
#include "host/ui/FloatingJoystick.h"
#include "host/ui/Image.h"
#include "host/ui/Text.h"

using namespace host;
using uitest::PointerLog;
using uitest::UiTestWorld;
using Place = UiBuilder::Place;
using Log = std::vector<std::string>;

namespace {

// An image receiver with a pointer log, its bottom-left at (x, y) px on the 1280 x 720 canvas.
Image& receiver(UiTestWorld& w, Log& log, const char* tag, Vec2 at, Vec2 size, Transform* parent = nullptr) {
    // Both anchors and the pivot are zero, so `at` is a plain offset from the bottom-left corner
    // of the parent, or of the root when no parent is given.
    Image& image = UiBuilder::image(parent ? *parent : w.root(), tag, {{0, 0}, {0, 0}, at, size, {0, 0}});
    image.sceneObject()->addComponent<PointerLog>(log, tag);
    return image;
}

TEST(EventRouting, TheTopmostReceiverInDrawOrderTakesThePress) {
    UiTestWorld w;
    Log log;
    Image& under = receiver(w, log, "under", {100, 100}, {200, 200});
    receiver(w, log, "over", {200, 200}, {200, 200});
    // under spans 100 to 300 on both axes and over spans 200 to 400, so 250 lies in both and 150
    // in under alone.
    w.events().pointerDown(0, {250, 250});  // both cover it: the later sibling wins
    w.events().pointerUp(0, {250, 250});
    w.events().pointerDown(1, {150, 150});  // only under
    w.events().pointerUp(1, {150, 150});
    w.events().pointerDown(2, {900, 600});  // nothing
    w.frames();
    EXPECT_EQ(log, (Log{"over.down@250,250", "over.up@250,250", "under.down@150,150", "under.up@150,150"}));
    EXPECT_EQ(w.events().pressTarget(2), nullptr);
    EXPECT_FALSE(w.events().isPointerOverUi(2));
    w.events().pointerUp(2, {900, 600});

    // Moving the lower one last in sibling order puts it on top; a non-raycast graphic is skipped.
    log.clear();
    under.transform()->setAsLastSibling();
    // Glass fills the canvas as the last sibling and has no log, so if it took raycasts the press
    // would go missing from the log.
    UiBuilder::image(w.root(), "glass", Place::fill()).raycastTarget = false;
    w.events().pointerDown(0, {250, 250});
    w.frames();
    EXPECT_EQ(log, (Log{"under.down@250,250"}));
}

TEST(EventRouting, ThePressedReceiverKeepsItsDragsAndReleaseOutsideIt) {
    UiTestWorld w;
    Log log;
    receiver(w, log, "a", {0, 0}, {100, 100});
    receiver(w, log, "b", {500, 0}, {100, 100});
    w.events().pointerDown(0, {50, 50});
    w.frames();
    w.events().pointerMove(0, {300, 50});
    w.events().pointerMove(0, {550, 50});  // over b now: still a's; two moves in a frame make one drag
    w.frames();
    // Hover follows the pointer's current position, so b is reported as under it even while a
    // still owns the press.
    EXPECT_TRUE(w.events().isPointerOver(0, *w.world.find("b")));
    // The release point differs from the last drag position, so a gets one more drag to (560, 60)
    // before its up. A release without movement adds no such drag.
    w.events().pointerUp(0, {560, 60});
    w.frames();
    EXPECT_EQ(log, (Log{"a.down@50,50", "a.drag@550,50", "a.drag@560,60", "a.up@560,60"}));
    EXPECT_EQ(w.events().pressedCount(), 0);
}

TEST(EventRouting, DragEventsCarryDeltaAndPressPosition) {
    UiTestWorld w;
    // Keeps whole events rather than log strings, so that the delta, press position and receiver
    // can be checked too.
    struct Drags final : Behaviour {
        std::vector<PointerEvent> events;
        void OnDrag(const PointerEvent& e) override { events.push_back(e); }
    };
    Image& pad = UiBuilder::image(w.root(), "pad", Place::fill());
    auto& drags = pad.sceneObject()->addComponent<Drags>();
    w.events().pointerDown(PointerEvent::kMouseLeft, {100, 100}, 0);
    w.frames();
    w.events().pointerMove(PointerEvent::kMouseLeft, {130, 90});
    w.frames();
    // The second delta is measured from the previous drag: (140, 95) - (130, 90) = (10, 5). The
    // press position stays at (100, 100) throughout.
    w.events().pointerMove(PointerEvent::kMouseLeft, {140, 95});
    w.frames();
    ASSERT_EQ(drags.events.size(), 2u);
    EXPECT_EQ(drags.events[1].delta, Vec2(10, 5));
    EXPECT_EQ(drags.events[1].pressPosition, Vec2(100, 100));
    EXPECT_EQ(drags.events[1].receiver, pad.sceneObject());
    EXPECT_EQ(drags.events[1].pointerId, PointerEvent::kMouseLeft);
}

TEST(EventRouting, TwoTouchesGoToTwoReceiversAtOnce) {
    UiTestWorld w;
    Log log;
    receiver(w, log, "left", {0, 0}, {640, 720});
    receiver(w, log, "right", {640, 0}, {640, 720});
    w.events().pointerDown(0, {100, 100});
    w.events().pointerDown(1, {1000, 100});
    w.frames();
    // Pointer 1 moves before pointer 0, and the log expects right's drag first: delivery follows
    // the order of the calls, not the pointer ids.
    w.events().pointerMove(1, {700, 150});
    w.events().pointerMove(0, {800, 120});  // into the right half: still left's
    w.frames();
    w.events().pointerUp(0, {800, 120});
    w.frames();
    w.events().pointerUp(1, {700, 150});
    w.frames();
    EXPECT_EQ(log, (Log{"left.down@100,100", "right.down@1000,100", "right.drag@700,150", "left.drag@800,120",
                        "left.up@800,120", "right.up@700,150"}));
}

TEST(EventRouting, ChildGraphicsPassPressesToTheNearestHandler) {
    UiTestWorld w;
    Button& button = UiBuilder::button(w.root(), "button", Place::at({0.5f, 0.5f}, {0, 0}, {200, 80}), "Go");
    // The button spans x 540 to 740, so the icon, 10 in from its left edge, spans 550 to 590. The
    // point (555, 360) therefore hits the icon, and the handler search climbs from there to the
    // button.
    Image& icon = UiBuilder::image(button.sceneObject()->transform(), "icon", Place::at({0, 0.5f}, {10, 0}, {40, 40}));
    int clicks = 0;
    button.onClick.addListener([&] { ++clicks; });
    // The label does not take presses; the icon does but has no handler of its own.
    EXPECT_EQ(w.events().handlerAt({640, 360}), button.sceneObject());
    EXPECT_EQ(w.events().raycast({555, 360}), &icon);
    EXPECT_EQ(w.events().handlerAt({555, 360}), button.sceneObject());
    // Press and release both resolve to the button through the icon, which makes one click even
    // though both come within a single frame.
    w.events().pointerDown(0, {555, 360});
    w.events().pointerUp(0, {555, 360});
    w.frames();
    EXPECT_EQ(clicks, 1);
}

TEST(EventRouting, LostPointersAndDestroyedReceivers) {
    UiTestWorld w;
    Log log;
    Image& a = receiver(w, log, "a", {0, 0}, {100, 100});
    w.events().pointerDown(0, {10, 10});
    // A cancel carries no position, so the up that a receives uses the pointer's last known point,
    // (10, 10).
    w.events().pointerCancel(0);  // released where it was
    w.events().pointerDown(1, {20, 20});
    w.frames();
    // Pointer 1 is still held when its receiver goes away. Its later move and release must reach
    // nobody, yet the release must still clear the press, or pressedCount would stay at 1.
    w.world.destroy(*a.sceneObject());
    w.frames();
    w.events().pointerMove(1, {30, 30});
    w.events().pointerUp(1, {30, 30});
    w.frames();
    EXPECT_EQ(log, (Log{"a.down@10,10", "a.up@10,10", "a.down@20,20"}));
    EXPECT_EQ(w.events().pressedCount(), 0);
}

// A 200 x 200 fixed joystick centred at (640, 360).
FixedJoystick& centredStick(UiTestWorld& w) {
    // The radius is 100 px, so an axis value is the pointer's offset from (640, 360) divided by
    // 100, before any limiting.
    return UiBuilder::fixedJoystick(w.root(), "stick", Place::at({0.5f, 0.5f}, {0, 0}, {200, 200}));
}

TEST(Joystick, DragGivesAxesInsideTheUnitCircle) {
    UiTestWorld w;
    FixedJoystick& stick = centredStick(w);
    struct Case {
        Vec2 to;
        Vec2 axes;
    };
    w.events().pointerDown(0, {640, 360});
    w.frames();
    EXPECT_EQ(stick.Direction(), Vec2(0.0f));
    // The first two points lie inside the circle: 50 / 100 = 0.5 and -60 / 100 = -0.6. The others
    // lie outside and are cut to unit length with their direction kept: (200, 200) gives (2, 2),
    // which becomes (0.70711, 0.70711).
    for (const Case& c : {Case{{690, 360}, {0.5f, 0}}, Case{{640, 300}, {0, -0.6f}}, Case{{1040, 360}, {1, 0}},
                          Case{{840, 560}, {0.70711f, 0.70711f}}, Case{{0, 360}, {-1, 0}}}) {
        w.events().pointerMove(0, c.to);
        w.frames();
        EXPECT_NEAR(stick.Horizontal(), c.axes.x, 1e-4f) << c.to.x << "," << c.to.y;
        EXPECT_NEAR(stick.Vertical(), c.axes.y, 1e-4f) << c.to.x << "," << c.to.y;
    }
    // The handle follows, limited by the handle range (fraction of the 100-unit radius).
    stick.handleRange = 0.5f;
    // No pointer event comes in this frame, so the handle has to pick up the new range by itself.
    // The axes are still (-1, 0) from the last move: -1 * 0.5 * 100 = -50.
    w.frames();
    EXPECT_NEAR(stick.handle->anchoredPosition.x, -50.0f, 1e-3f);
    w.events().pointerUp(0, {0, 360});
    w.frames();
    EXPECT_EQ(stick.Direction(), Vec2(0.0f));
    EXPECT_EQ(stick.handle->anchoredPosition, Vec2(0.0f));
}

TEST(Joystick, DeadZoneAndAxisOptions) {
    UiTestWorld w;
    FixedJoystick& stick = centredStick(w);
    stick.deadZone = 0.2f;
    w.events().pointerDown(0, {655, 360});  // 0.15 out
    w.frames();
    EXPECT_EQ(stick.Direction(), Vec2(0.0f));
    w.events().pointerMove(0, {670, 380});  // (0.3, 0.2): past it, kept as is
    w.frames();
    EXPECT_NEAR(stick.Horizontal(), 0.3f, 1e-4f);
    EXPECT_NEAR(stick.Vertical(), 0.2f, 1e-4f);
    // The axis option applies before the dead zone test. With y still counted, (0.2, 0.8) would be
    // about 0.82 long and Horizontal would read 0.2.
    stick.axisOptions = Joystick::AxisOptions::Horizontal;
    w.events().pointerMove(0, {660, 440});  // (0.2, 0.8) without y is 0.2 long: not past 0.2
    w.frames();
    EXPECT_EQ(stick.Direction(), Vec2(0.0f));
}

TEST(Joystick, KeyboardAndGamepadDriveItWhileNoFingerHoldsIt) {
    UiTestWorld w;
    FixedJoystick& stick = centredStick(w);
    w.input().keyEvent(Key::D, true);
    w.frames();
    EXPECT_EQ(stick.Direction(), Vec2(1, 0));
    w.input().keyEvent(Key::Up, true);  // arrows and WASD together: diagonal, unit length
    w.frames();
    EXPECT_NEAR(stick.Horizontal(), 0.70711f, 1e-4f);
    EXPECT_NEAR(stick.Vertical(), 0.70711f, 1e-4f);
    // The keys move the visible handle as a finger would: 0.70711 * 100 px = 70.711.
    EXPECT_NEAR(stick.handle->anchoredPosition.y, 70.711f, 1e-2f);

    // A finger takes over from the keys.
    w.events().pointerDown(0, {590, 360});
    w.frames();
    EXPECT_NEAR(stick.Horizontal(), -0.5f, 1e-4f);
    w.events().pointerUp(0, {590, 360});
    // The keys have to go up together with the finger, since held keys would drive the stick again
    // as soon as it is free.
    w.input().keyEvent(Key::D, false);
    w.input().keyEvent(Key::Up, false);
    w.frames();
    EXPECT_EQ(stick.Direction(), Vec2(0.0f));

    // The gamepad's left stick, with Input's dead zone.
    w.input().gamepadConnectedEvent(true);
    w.input().gamepadAxisEvent(GamepadAxis::LeftX, -0.6f);
    // The 0.1 falls inside the dead zone and reads exactly 0, while the -0.6 on the other axis
    // passes through without rescaling.
    w.input().gamepadAxisEvent(GamepadAxis::LeftY, 0.1f);
    w.frames();
    EXPECT_NEAR(stick.Horizontal(), -0.6f, 1e-4f);
    EXPECT_EQ(stick.Vertical(), 0.0f);
}

TEST(Joystick, FloatingOneAppearsWhereThePressLands) {
    UiTestWorld w;
    FloatingJoystick& stick =
        UiBuilder::floatingJoystick(w.root(), "zone", {{0, 0}, {0.5f, 1}, {0, 0}, {0, 0}}, {160, 160});
    // The ring is the part that is shown and hidden. The zone itself, the left half of the canvas,
    // stays active to catch presses.
    SceneObject& ring = *stick.background->sceneObject();
    EXPECT_FALSE(ring.activeSelf());
    w.events().pointerDown(3, {300, 200});
    w.frames();
    EXPECT_TRUE(ring.activeSelf());
    // The ring is centred on the press, so the press itself is a zero offset and gives no
    // direction.
    EXPECT_EQ(stick.background->canvasRect().center(), Vec2(300, 200));
    EXPECT_EQ(stick.Direction(), Vec2(0.0f));
    // The ring is 160 wide, so its radius is 80 and a move of 40 px gives 40 / 80 = 0.5.
    w.events().pointerMove(3, {340, 200});
    w.frames();
    EXPECT_NEAR(stick.Horizontal(), 0.5f, 1e-4f);
    w.events().pointerUp(3, {340, 200});
    w.frames();
    EXPECT_FALSE(ring.activeSelf());
    EXPECT_EQ(stick.Direction(), Vec2(0.0f));

    // Outside the zone nothing happens; frozen time can be set to ignore presses.
    w.events().pointerDown(4, {900, 200});
    w.frames();
    EXPECT_FALSE(ring.activeSelf());
    w.events().pointerUp(4, {900, 200});
    stick.ignorePressWhilePaused = true;
    Time::setTimeScale(0);
    // This is the same point that raised the ring for pointer 3, so the paused time is what makes
    // the difference.
    w.events().pointerDown(5, {300, 200});
    w.frames();
    EXPECT_FALSE(ring.activeSelf());
    EXPECT_FALSE(stick.isHeld());
}

}  // namespace
