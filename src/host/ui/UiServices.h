#pragma once

namespace host {

class EventSystem;
class Input;
class TweenRunner;
class UiSystem;
class World;

// The UI module's services of one world, added in the order their hooks must run: input
// (frame start), pointer events (pointer phase), tweens and animators (after the updates),
// drawing (render). Add them before the scene's canvases are created.
struct UiServices {
    Input& input;
    EventSystem& events;
    TweenRunner& tweens;
    UiSystem& ui;

    // Adds the services a world does not have yet and returns all four.
    static UiServices install(World& world);
};

}  // namespace host
