#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "app/Script.h"
#include "host/core/Math.h"

class GameWorld;

// Plays a Script into a game world: before each frame, the actions that are due feed the world's
// input services (pointer events through the event system, keys and text through Input) as a
// player's fingers and keyboard would, so the frame that follows sees them. Actions run in file
// order, each once its time or frame has come. What each did goes to the run trace ("script"
// events); an action that cannot be done (no such object, no input field there, a screenshot
// without a window) is traced and logged, and counted in problems().
class ScriptRunner final {
public:
    ScriptRunner(Script script, GameWorld& game, bool window);

    // Before frame `frame` (from 1) runs; false once the script asks to quit.
    bool beforeFrame(long frame);
    const std::vector<std::string>& problems() const { return problems_; }

    static constexpr int kScriptPointer = 0;  // the finger of press, move, release and drag
    static constexpr int kClickPointer = 1;   // the finger of click and text, apart from a held drag
    static constexpr int kFirstFinger = 2;    // "finger N" is pointer kFirstFinger + N

private:
    struct Step {
        long frame;  // runs before this frame
        std::function<void(long frame)> run;
    };

    bool due(const ScriptAction& a, long frame) const;
    // false: quit
    bool start(const ScriptAction& a, long frame);
    std::string chooseClickPath(const std::string& paths) const;
    void click(const ScriptAction& a, long frame);
    void text(const ScriptAction& a, long frame);
    void drag(const ScriptAction& a, long frame);
    void dragStep(host::Vec2 from, host::Vec2 to, double start, float duration, long frame);
    // Normalised (0..1, top left) to screen px (y up).
    host::Vec2 toScreen(host::Vec2 normalised) const;
    void problem(const ScriptAction& a, const std::string& what);
    void later(long frame, std::function<void(long frame)> run) { steps_.push_back({frame, std::move(run)}); }

    Script script_;
    GameWorld& game_;
    bool window_;
    std::size_t next_ = 0;
    std::vector<Step> steps_;
    std::vector<std::string> problems_;
};
