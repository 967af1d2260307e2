/*
 * Exercises buttons, UI events, sliders, UTF-8 editing and input fields by feeding them pointer,
 * key and text events. The usual path is to build a control on a UiTestWorld, queue events, run a
 * frame so that the control handles them, and then read its state or what its listeners recorded.
 * Calls such as setValue and setText take effect at once, while tints and displayed text are read
 * after a frame. Positions are on the 1280 x 720 canvas, so the expected values follow from each
 * control's place.
 */
#include <gtest/gtest.h>

#include "UiTestWorld.h"
#include "host/ui/Button.h"
#include "host/ui/Image.h"
#include "host/ui/InputField.h"
#include "host/ui/Slider.h"
#include "host/ui/Text.h"
#include "host/ui/Utf8Edit.h"

using namespace host;
using uitest::UiTestWorld;
using Place = UiBuilder::Place;

namespace {

// A 200 x 80 button centred on the 1280 x 720 canvas (it spans x 540..740, y 320..400).
Button& centredButton(UiTestWorld& w) {
    return UiBuilder::button(w.root(), "button", Place::at({0.5f, 0.5f}, {0, 0}, {200, 80}), "OK");
}

void tap(UiTestWorld& w, Vec2 down, Vec2 up, int pointer = 0) {
    w.events().pointerDown(pointer, down);
    // The frame in between lets a control handle the press before the release arrives. The two
    // points may differ, to press on a control and let go elsewhere or the other way round.
    w.frames();
    w.events().pointerUp(pointer, up);
    w.frames();
}

TEST(Button, ClicksOnReleaseOverItWhileInteractable) {
    UiTestWorld w;
    Button& button = centredButton(w);
    int a = 0;
    int b = 0;
    // The id is kept because it is what removes this listener later; the second one stays to show
    // that removal touches no other.
    ListenerId first = button.onClick.addListener([&] { ++a; });
    button.onClick.addListener([&] { ++b; });

    tap(w, {640, 360}, {650, 370});
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 1);
    tap(w, {640, 360}, {900, 360});  // dragged off before release
    tap(w, {900, 360}, {640, 360});  // pressed elsewhere
    EXPECT_EQ(a, 1);

    EXPECT_TRUE(button.onClick.removeListener(first));
    // Removing an id that is already gone returns false and changes nothing.
    EXPECT_FALSE(button.onClick.removeListener(first));
    tap(w, {640, 360}, {640, 360});
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 2);

    button.interactable = false;
    tap(w, {640, 360}, {640, 360});
    // A call from code is refused too while the button is not interactable, so b stays at 2.
    button.click();
    EXPECT_EQ(b, 2);
    EXPECT_EQ(button.currentState(), Selectable::State::Disabled);
}

TEST(Button, StateTintsFollowThePointer) {
    UiTestWorld w;
    Button& button = centredButton(w);
    // Without a fade the tint reaches its target in the next frame and can be compared exactly.
    button.colors.fadeDuration = 0.0f;
    Image& image = *button.getComponent<Image>();
    w.frames();
    EXPECT_EQ(image.tint(), button.colors.normalColor);
    w.events().mouseHover({640, 360});
    w.frames(2);
    EXPECT_EQ(button.currentState(), Selectable::State::Highlighted);
    EXPECT_EQ(image.tint(), button.colors.highlightedColor);
    w.events().pointerDown(PointerEvent::kMouseLeft, {640, 360}, 0);
    w.frames();
    EXPECT_EQ(image.tint(), button.colors.pressedColor);
    w.events().pointerMove(PointerEvent::kMouseLeft, {1000, 100});  // held but off the button
    // The mouse reports the held button and the hover separately, so both have to leave for the
    // button to go back to Normal.
    w.events().mouseHover({1000, 100});
    w.frames();
    EXPECT_EQ(button.currentState(), Selectable::State::Normal);
    button.interactable = false;
    w.frames();
    EXPECT_EQ(image.tint(), button.colors.disabledColor);
    // The state's tint multiplies the image's own colour when drawn and leaves image.color as it
    // was.
    EXPECT_EQ(image.drawColor(), image.color * button.colors.disabledColor);
}

TEST(Button, ANamedInputButtonClicksItOnRelease) {
    UiTestWorld w;
    Button& fire = centredButton(w);
    fire.inputButton = "Fire";
    int clicks = 0;
    fire.onClick.addListener([&] { ++clicks; });
    // Space and the gamepad's A both act as "Fire". The press only shows the Pressed state; the
    // click comes with the release.
    w.input().keyEvent(Key::Space, true);
    w.frames();
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(fire.currentState(), Selectable::State::Pressed);
    w.input().keyEvent(Key::Space, false);
    w.frames();
    EXPECT_EQ(clicks, 1);
    w.input().gamepadButtonEvent(GamepadButton::A, true);
    w.frames();
    w.input().gamepadButtonEvent(GamepadButton::A, false);
    w.frames();
    EXPECT_EQ(clicks, 2);
}

TEST(UiEvent, ListenersRemovedOrAddedWhileFiring) {
    UiEvent<int> event;
    std::vector<int> calls;
    // The first listener captures this by reference, so it sees the id assigned further down,
    // before the first invoke.
    ListenerId second = 0;
    event.addListener([&](int v) {
        calls.push_back(v);
        event.removeListener(second);
        event.addListener([&](int x) { calls.push_back(100 + x); });
    });
    second = event.addListener([&](int v) { calls.push_back(-v); });
    // The first listener records 1 and removes the second before its turn, so -1 never appears.
    // The one it adds waits for the next round: there 2 is recorded, then 102, and the listener
    // added in that round is not heard.
    event.invoke(1);
    event.invoke(2);
    EXPECT_EQ(calls, (std::vector<int>{1, 2, 102}));  // the listener added by the first call hears the second
}

TEST(Slider, ValueStaysInRangeAndWholeWhenAsked) {
    UiTestWorld w;
    Slider& slider = UiBuilder::slider(w.root(), "slider", Place::at({0, 0}, {0, 0}, {400, 20}));
    std::vector<float> seen;
    ListenerId id = slider.onValueChanged.addListener([&](float v) { seen.push_back(v); });

    struct Case {
        float set;
        float value;
    };
    // Raising the maximum leaves the value at 0, so nothing is notified and seen starts with 50.
    slider.setMaxValue(100);
    for (const Case& c : {Case{50, 50}, Case{150, 100}, Case{-5, 0}, Case{37.25f, 37.25f}}) {
        slider.setValue(c.set);
        EXPECT_FLOAT_EQ(slider.value(), c.value) << c.set;
    }
    // Switching to whole numbers rounds the present value at once, from 37.25 to 37, and notifies.
    slider.setWholeNumbers(true);
    EXPECT_FLOAT_EQ(slider.value(), 37);
    slider.setValue(62.6f);
    EXPECT_FLOAT_EQ(slider.value(), 63);
    slider.setValue(63);  // unchanged: no notification
    EXPECT_EQ(seen, (std::vector<float>{50, 100, 0, 37.25f, 37, 63}));

    // A lower maximum pulls the value down, with a notification.
    slider.setMaxValue(40);
    EXPECT_FLOAT_EQ(slider.value(), 40);
    EXPECT_FLOAT_EQ(seen.back(), 40);
    EXPECT_FLOAT_EQ(slider.normalizedValue(), 1);

    slider.onValueChanged.removeListener(id);
    slider.setValue(10);
    // Six notifications up to 63 and one for the lowered maximum. The change to 10 adds none, as
    // the listener is gone.
    EXPECT_EQ(seen.size(), 7u);
    slider.setValueWithoutNotify(20);
    EXPECT_FLOAT_EQ(slider.value(), 20);
}

TEST(Slider, PressAndDragSetTheValueAndTheFillFollows) {
    UiTestWorld w;
    Slider& slider = UiBuilder::slider(w.root(), "slider", Place::at({0, 0}, {100, 100}, {400, 20}));
    slider.setMaxValue(10);
    // The slider spans x 100 to 500, so x 200 is 100 / 400 of the way and gives 2.5 out of 10.
    w.events().pointerDown(0, {200, 110});  // a quarter along
    w.frames();
    EXPECT_FLOAT_EQ(slider.value(), 2.5f);
    EXPECT_FLOAT_EQ(slider.fillRect->anchorMax.x, 0.25f);
    EXPECT_FLOAT_EQ(slider.handleRect->anchorMin.x, 0.25f);
    w.events().pointerMove(0, {900, 300});  // past the end, off the slider: still dragging it
    w.frames();
    EXPECT_FLOAT_EQ(slider.value(), 10);
    w.events().pointerUp(0, {900, 300});
    w.frames();

    // Pressing the handle off its centre keeps the grip instead of jumping.
    Rect handle = slider.handleRect->canvasRect();
    // The press is 5 to the right of the handle's centre, and that offset is kept while dragging.
    // The move then goes 200 to the left, half of the slider's 400, so the value falls from 10 to
    // 5.
    w.events().pointerDown(1, {handle.center().x + 5, 110});
    w.frames();
    EXPECT_FLOAT_EQ(slider.value(), 10);
    w.events().pointerMove(1, {handle.center().x - 195, 110});
    w.frames();
    EXPECT_NEAR(slider.value(), 5, 1e-4f);

    slider.interactable = false;
    w.events().pointerUp(1, {0, 0});
    // On a slider that still took input, this press near the left end would pull the value close
    // to 0.
    tap(w, {110, 110}, {110, 110});
    EXPECT_NEAR(slider.value(), 5, 1e-4f);
}

TEST(Utf8Edit, ValidityAndCharacterCounts) {
    struct Case {
        const char* bytes;
        bool valid;
    };
    // Cut sequences and stray bytes are not the only invalid input: UTF-8 also forbids overlong
    // forms, surrogates and code points above U+10FFFF.
    for (const Case& c :
         {Case{"plain", true}, Case{"t\xC3\xA4nk \xE2\x82\xAC \xF0\x9F\x9A\x80", true}, Case{"\x80", false},
          Case{"\xC3", false}, Case{"\xE2\x82", false}, Case{"\xC0\xAF", false}, Case{"\xE0\x80\xAF", false},
          Case{"\xED\xA0\x80", false}, Case{"\xF4\x90\x80\x80", false}, Case{"\xFF", false}, Case{"a\xC3(", false}}) {
        EXPECT_EQ(utf8edit::isValid(c.bytes), c.valid) << c.bytes;
    }
    // Characters are counted, not bytes: these 9 bytes make 5.
    EXPECT_EQ(utf8edit::length("t\xC3\xA4nk\xF0\x9F\x9A\x80"), 5u);
    EXPECT_EQ(utf8edit::prefix("\xC3\xA4\xC3\xB6\xC3\xBC", 2), "\xC3\xA4\xC3\xB6");
    std::string s = "a\xF0\x9F\x9A\x80";
    // Takes off the whole last character, here four bytes, so the string never ends in a broken
    // sequence.
    utf8edit::popBack(s);
    EXPECT_EQ(s, "a");
}

TEST(InputField, AcceptsValidTextUpToItsLimit) {
    UiTestWorld w;
    InputField& field = UiBuilder::inputField(w.root(), "name", Place::at({0.5f, 0.5f}, {0, 0}, {300, 50}), "Nickname");
    field.characterLimit = 4;
    std::vector<std::string> changes;
    field.onValueChanged.addListener([&](const std::string& t) { changes.push_back(t); });

    EXPECT_TRUE(field.setText("\xC3\xA4\xC3\xB6\xC3\xBC\xC3\x9F\xC3\xA9"));  // five letters, ten bytes
    // Too long a text is cut to four characters, eight bytes here, and still accepted. Only
    // invalid UTF-8 makes setText return false, and then the old text stays.
    EXPECT_EQ(field.text(), "\xC3\xA4\xC3\xB6\xC3\xBC\xC3\x9F");
    EXPECT_FALSE(field.setText("bad \xC3"));
    EXPECT_EQ(field.text(), "\xC3\xA4\xC3\xB6\xC3\xBC\xC3\x9F");
    EXPECT_TRUE(field.setText("a\tb\nc"));  // control characters are dropped
    EXPECT_EQ(field.text(), "abc");
    // The cut text and "abc" are the two changes; the refused text notifies nobody.
    EXPECT_EQ(changes.size(), 2u);
    w.frames();
    EXPECT_EQ(field.textComponent->text(), "abc");
    EXPECT_FALSE(field.placeholder->enabled());
}

TEST(InputField, TypingWhileFocusedAndEndingTheEdit) {
    UiTestWorld w;
    InputField& field = UiBuilder::inputField(w.root(), "name", Place::at({0.5f, 0.5f}, {0, 0}, {300, 50}));
    field.characterLimit = 6;
    std::vector<std::string> ended;
    field.onEndEdit.addListener([&](const std::string& t) { ended.push_back(t); });

    w.input().textEvent("ignored");  // not focused yet
    w.events().pointerDown(0, {640, 360});
    w.events().pointerUp(0, {640, 360});
    w.frames();
    ASSERT_TRUE(field.isFocused());
    EXPECT_TRUE(w.input().textInputWanted());
    EXPECT_EQ(field.text(), "");

    w.input().textEvent("Pa");
    // Room is left for four characters after "Pa", so the letters up to r fit and the rest is
    // dropped. The limit counts characters, so the accented letter's two bytes use up one place.
    w.input().textEvent("nz\xC3\xA9r\xF0\x9F\x9A\x80xyz");  // past the limit
    w.frames();
    EXPECT_EQ(field.text(), "Panz\xC3\xA9r");
    w.input().textEvent("\xF0\x9F");  // a cut sequence is refused whole
    w.input().keyEvent(Key::Backspace, true);
    w.frames();
    EXPECT_EQ(field.text(), "Panz\xC3\xA9");
    w.input().keyEvent(Key::Backspace, false);
    w.input().keyEvent(Key::Enter, true);
    w.frames();
    EXPECT_FALSE(field.isFocused());
    EXPECT_FALSE(w.input().textInputWanted());
    EXPECT_EQ(ended, (std::vector<std::string>{"Panz\xC3\xA9"}));

    // A press elsewhere ends an edit too; Escape restores the text the edit began with.
    w.input().keyEvent(Key::Enter, false);
    // The edit has ended, so the field needs a new press to take text again.
    tap(w, {640, 360}, {640, 360});
    w.input().textEvent("!");
    w.frames();
    EXPECT_EQ(field.text(), "Panz\xC3\xA9!");
    tap(w, {50, 50}, {50, 50});
    EXPECT_FALSE(field.isFocused());
    tap(w, {640, 360}, {640, 360});
    w.input().textEvent("?");
    w.frames();
    w.input().keyEvent(Key::Escape, true);
    w.frames();
    EXPECT_EQ(field.text(), "Panz\xC3\xA9!");
    // Enter, the press elsewhere and Escape each end an edit and notify, so Escape counts as an
    // end even though it restores the text.
    EXPECT_EQ(ended.size(), 3u);
}

}  // namespace
