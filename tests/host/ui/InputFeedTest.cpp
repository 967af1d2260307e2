/*
 * Builds SDL events by hand, passes them to InputFeed::handle and checks what comes out as UI
 * pointers and as Input state after a frame. On the way, positions are scaled from window points
 * or touch fractions to drawable pixels, and y is flipped to run upwards. Keys, text and gamepad
 * events end up in the named axes and buttons that Input answers for.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "UiTestWorld.h"
#include "host/ui/Image.h"
#include "host/ui/InputFeed.h"

using namespace host;
using uitest::PointerLog;
using uitest::UiTestWorld;
using Log = std::vector<std::string>;

namespace {

// `which` tells a real mouse, the default here, from the mouse events SDL makes out of touches.
SDL_Event mouseButton(Uint32 type, Uint8 button, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    e.button.which = which;
    return e;
}

// SDL gives finger positions as fractions of the window, 0 to 1, with y running down.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y, SDL_TouchID touch = 1) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.touchId = touch;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

SDL_Event key(Uint32 type, SDL_Keycode code) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = code;
    return e;
}

struct FeedWorld : UiTestWorld {
    // The base class is constructed before this member, so input() and events() are ready to be
    // handed to the feed.
    InputFeed feed{input(), events()};
    Log log;
    FeedWorld() {
        // Window points are half the drawable pixels, as on a high-density screen.
        feed.setWindowSize({640, 360}, {1280, 720});
        UiBuilder::image(root(), "pad", UiBuilder::Place::fill()).sceneObject()->addComponent<PointerLog>(log, "pad");
    }
};

TEST(InputFeed, MouseAndTouchBecomePointersInScreenPixels) {
    FeedWorld w;
    // (10, 20) in points is (20, 40) in pixels from the top, which is y = 720 - 40 = 680 from the
    // bottom.
    EXPECT_TRUE(w.feed.handle(mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 20)));
    SDL_Event move{};
    move.type = SDL_MOUSEMOTION;
    move.motion.x = 30;
    move.motion.y = 20;
    move.motion.xrel = 20;
    move.motion.state = SDL_BUTTON_LMASK;
    w.feed.handle(move);
    w.feed.handle(mouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 30, 20));
    w.frames();
    EXPECT_EQ(w.log, (Log{"pad.down@20,680", "pad.drag@60,680", "pad.up@60,680"}));
    // Relative motion is scaled like positions: 20 points become 40 pixels.
    EXPECT_EQ(w.input().mouseDelta(), Vec2(40, 0));

    // Fingers take the lowest free ids; SDL's copies of touches as mouse events are skipped.
    w.log.clear();
    w.feed.handle(finger(SDL_FINGERDOWN, 77, 0.25f, 0.5f));
    w.feed.handle(finger(SDL_FINGERDOWN, 78, 0.75f, 0.5f));
    EXPECT_FALSE(w.feed.handle(mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 160, 180, SDL_TOUCH_MOUSEID)));
    EXPECT_FALSE(w.feed.handle(finger(SDL_FINGERDOWN, 5, 0.5f, 0.5f, SDL_MOUSE_TOUCHID)));
    w.frames();
    EXPECT_TRUE(w.events().isPressed(0));
    EXPECT_TRUE(w.events().isPressed(1));
    EXPECT_EQ(w.events().pointerPosition(1), Vec2(960, 360));
    // Still two pointers: neither of the duplicate events above added a press.
    EXPECT_EQ(w.events().pressedCount(), 2);
    // Lifting finger 77 frees id 0 while finger 78 keeps id 1, so the next finger gets 0. It lands
    // at 0.1 * 1280 = 128 and (1 - 0.9) * 720 = 72.
    w.feed.handle(finger(SDL_FINGERUP, 77, 0.25f, 0.5f));
    w.feed.handle(finger(SDL_FINGERDOWN, 79, 0.1f, 0.9f));  // reuses id 0
    w.frames();
    EXPECT_NEAR(w.events().pointerPosition(0).x, 128, 1e-3f);
    EXPECT_NEAR(w.events().pointerPosition(0).y, 72, 1e-3f);

    // Losing the window's focus releases everything.
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    // Two fingers are down at this point and no SDL_FINGERUP follows for them, so the feed has to
    // end both presses itself.
    w.feed.handle(focus);
    w.frames();
    EXPECT_EQ(w.events().pressedCount(), 0);
}

TEST(InputFeed, KeysTextAndGamepad) {
    FeedWorld w;
    w.feed.handle(key(SDL_KEYDOWN, SDLK_w));
    w.feed.handle(key(SDL_KEYDOWN, SDLK_LEFT));
    w.feed.handle(key(SDL_KEYDOWN, SDLK_SPACE));
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    // One character of two UTF-8 bytes, which must come through whole.
    std::strcpy(text.text.text, "\xC3\xA9");
    w.feed.handle(text);
    w.frames();
    EXPECT_EQ(w.input().getAxis("Vertical"), 1.0f);
    EXPECT_EQ(w.input().getAxis("Horizontal"), -1.0f);
    EXPECT_TRUE(w.input().getButtonDown("Fire"));
    EXPECT_EQ(w.input().textTyped(), "\xC3\xA9");
    // With no new events, the pressed edge and the typed text last a single frame, while the held
    // state stays until the key goes up.
    w.frames();
    EXPECT_FALSE(w.input().getButtonDown("Fire"));
    EXPECT_TRUE(w.input().getButton("Fire"));
    EXPECT_EQ(w.input().textTyped(), "");
    w.feed.handle(key(SDL_KEYUP, SDLK_SPACE));
    w.frames();
    EXPECT_TRUE(w.input().getButtonUp("Fire"));

    w.input().gamepadConnectedEvent(true);
    SDL_Event axis{};
    axis.type = SDL_CONTROLLERAXISMOTION;
    axis.caxis.axis = SDL_CONTROLLER_AXIS_LEFTY;
    // -16384 is half of the axis range, and the sign is flipped so that up is positive: 0.5.
    axis.caxis.value = -16384;  // SDL's stick up
    w.feed.handle(axis);
    SDL_Event button{};
    button.type = SDL_CONTROLLERBUTTONDOWN;
    button.cbutton.button = SDL_CONTROLLER_BUTTON_B;
    w.feed.handle(button);
    w.frames();
    EXPECT_NEAR(w.input().getGamepadAxis(GamepadAxis::LeftY), 0.5f, 1e-3f);
    EXPECT_TRUE(w.input().getButtonDown("Cancel"));
    // SDL reports Android's back button as this key, so it acts like Escape.
    EXPECT_EQ(InputFeed::keyFromSdl(SDLK_AC_BACK), Key::Escape);
}

}  // namespace
