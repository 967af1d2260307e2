/*
 * Loads a scene file from the test fixtures and checks that its data reaches the UI components,
 * from layout and colours to references between objects. ContentWorld registers the type names and
 * points ContentRoot at the fixtures; the test then loads the scene, ticks once and looks objects
 * up by path. Pointer and key events follow, to show that the button's call and the animator's
 * controller work as well as load. The order matters: a name has to be registered before the scene
 * that uses it is loaded.
 */
#include <gtest/gtest.h>

#include "UiTestWorld.h"
#include "host/content/ComponentRegistry.h"
#include "host/content/ContentRoot.h"
#include "host/content/SceneManager.h"
#include "host/ui/Animator.h"
#include "host/ui/Button.h"
#include "host/ui/CanvasScaler.h"
#include "host/ui/FloatingJoystick.h"
#include "host/ui/Image.h"
#include "host/ui/InputField.h"
#include "host/ui/Slider.h"
#include "host/ui/Text.h"

using namespace host;

namespace {

// The target of the scene's button call.
class ClickCounter final : public Behaviour {
public:
    int clicks = 0;
    // Reached by name from the scene's button through the table below; the test adds no listener
    // of its own.
    void Count() { ++clicks; }
    const MethodTable& methods() const override {
        // Built on the first call and shared by all instances, so the returned reference stays
        // valid.
        static const MethodTable table = MethodTable::of<ClickCounter>({{"Count", &ClickCounter::Count}});
        return table;
    }
    // Offers no fields to content, so clicks starts at 0 whatever the scene says.
    static void reflect(Reflector<ClickCounter>&) {}
};

struct ContentWorld {
    ContentWorld() {
        ComponentRegistry::add<RectTransform>("host.RectTransform");
        ComponentRegistry::add<Canvas>("host.Canvas");
        ComponentRegistry::add<CanvasScaler>("host.CanvasScaler");
        ComponentRegistry::add<Image>("host.Image");
        ComponentRegistry::add<Text>("host.Text");
        ComponentRegistry::add<Button>("host.Button");
        ComponentRegistry::add<Slider>("host.Slider");
        ComponentRegistry::add<InputField>("host.InputField");
        ComponentRegistry::add<FloatingJoystick>("host.FloatingJoystick");
        ComponentRegistry::add<Animator>("host.Animator");
        ComponentRegistry::add<ClickCounter>("ClickCounter");
        // The root is static and outlives this object, so the destructor resets it for the tests
        // that follow. TB_SOURCE_DIR has to be a string literal for the two parts to join.
        ContentRoot::set(TB_SOURCE_DIR "/tests/host/ui/fixtures");
    }
    ~ContentWorld() { ContentRoot::reset(); }

    // Declared first because the scene manager and the UI services are built on it; being first,
    // it is also destroyed last.
    World world{7};
    SceneManager& scenes = world.addService<SceneManager>(world);
    UiServices ui = UiServices::install(world);
};

TEST(UiContent, ASceneFileConfiguresEveryUiComponent) {
    ContentWorld w;
    ASSERT_TRUE(w.scenes.loadScene("Hud")) << w.scenes.lastError().describe();
    w.world.tick(uitest::kFrame);

    SceneObject* canvasObject = w.world.find("Canvas");
    ASSERT_NE(canvasObject, nullptr);
    Canvas& canvas = *canvasObject->getComponent<Canvas>();
    EXPECT_EQ(canvas.sortingOrder, 2);
    EXPECT_FLOAT_EQ(canvas.scaleFactor(), 2.0f);  // 720 / 360, matched on height

    SceneObject& fire = *w.world.find("Canvas/Fire");
    // Spans x 1100 to 1260 and y 20 to 100, so the pointer events at (1200, 60) below land on it.
    EXPECT_EQ(fire.getComponent<RectTransform>()->canvasRect(), (Rect{1280 - 180, 20, 160, 80}));
    Image& face = *fire.getComponent<Image>();
    EXPECT_EQ(face.type, Image::Type::Sliced);
    EXPECT_NE(face.sprite.texture, nullptr);
    EXPECT_EQ(face.sprite.border, Vec4(1));
    EXPECT_NEAR(face.color.a, 128 / 255.0f, 1e-6f);
    Image& icon = *w.world.find("Canvas/Fire/Icon")->getComponent<Image>();
    EXPECT_EQ(icon.fillOrigin, ImageFill::Origin::Top);
    EXPECT_FLOAT_EQ(icon.fillAmount(), 1.0f);  // clamped

    // The button's call and its named input button.
    Button& button = *fire.getComponent<Button>();
    EXPECT_EQ(button.colors.pressedColor, Color(0.5f, 0.5f, 0.5f, 1));
    w.ui.events.pointerDown(0, {1200, 60});
    w.ui.events.pointerUp(0, {1200, 60});
    // Press and release of the key fall in different ticks, since a named input button clicks on
    // release. With the pointer's click that makes 2.
    w.ui.input.keyEvent(Key::Space, true);
    w.world.tick(uitest::kFrame);
    w.ui.input.keyEvent(Key::Space, false);
    w.world.tick(uitest::kFrame);
    EXPECT_EQ(fire.getComponent<ClickCounter>()->clicks, 2);

    Slider& health = *w.world.find("Canvas/Health")->getComponent<Slider>();
    EXPECT_FLOAT_EQ(health.value(), 100);
    EXPECT_EQ(health.direction, Slider::Direction::RightToLeft);
    Text& label = *w.world.find("Canvas/Label")->getComponent<Text>();
    EXPECT_EQ(label.text(), "<b>75</b>/100");
    EXPECT_EQ(label.alignment, Text::Alignment::MiddleRight);
    EXPECT_EQ(w.world.find("Canvas/Name")->getComponent<InputField>()->text(), "Tig");

    SceneObject& stickObject = *w.world.find("Canvas/Stick");
    FloatingJoystick& stick = *stickObject.getComponent<FloatingJoystick>();
    SceneObject& ring = *stickObject.findChild("Ring");
    // The scene's reference to the ring resolves to the RectTransform of that very object.
    EXPECT_EQ(stick.background.get(), ring.getComponent<RectTransform>());
    EXPECT_FALSE(ring.activeSelf());  // a floating joystick's ring hides until pressed
    EXPECT_EQ(stick.axisOptions, Joystick::AxisOptions::Vertical);
    EXPECT_TRUE(stick.ignorePressWhilePaused);

    // The animator's controller came from animators/blink.json.
    Animator& animator = *canvasObject->getComponent<Animator>();
    EXPECT_EQ(animator.controller().name, "blink");
    EXPECT_EQ(animator.currentStateName(), "Off");
    animator.setBool("on", true);
    Time::setTimeScale(0);  // unscaled: runs anyway
    // The first tick takes the transition to Blink at time 0. The second plays 0.125 s of it,
    // which brings the icon's alpha to 0.5.
    w.world.tick(0.125f);
    w.world.tick(0.125f);
    EXPECT_EQ(animator.currentStateName(), "Blink");
    EXPECT_NEAR(icon.color.a, 0.5f, 1e-4f);

    Canvas& bar = *w.world.find("Bar")->getComponent<Canvas>();
    EXPECT_EQ(bar.renderMode, Canvas::RenderMode::WorldSpace);
}

}  // namespace
