#pragma once

#include <optional>
#include <string>
#include <vector>

#include "host/core/Math.h"
#include "host/ui/InputCodes.h"

// One timed line of a --script file.
struct ScriptAction {
    enum class Verb { Click, Press, Move, Release, Drag, Key, Text, Shot, Quit };

    int line = 0;               // in the file, from 1
    double time = 0;            // s of unscaled time since the start, when frame is empty
    std::optional<long> frame;  // "@N": before frame N runs (the first is 1)
    Verb verb = Verb::Quit;
    std::string path;           // click, text: the UI object; shot: the PNG file
    std::string text;           // text: what is typed
    host::Vec2 from{0}, to{0};  // press, move: from; drag: from and to (0..1, origin top left)
    float duration = 0;         // drag, s
    host::Key key = host::Key::Unknown;
    bool down = false;  // key
    int finger = -1;    // press, move, release: the finger of "finger N ..."; -1 the single pointer
};

// A --script file: one action a line, "T verb args", T in seconds of unscaled time since the
// start or "@N" for frame N; blank lines and lines starting with '#' are skipped. Verbs:
//   click PATH                  press and release at the centre of a UI object's rectangle
//   press X Y | move X Y | release   the pointer at normalised screen coordinates (0..1, top left)
//   finger N press X Y | finger N move X Y | finger N release
//                               the same for finger N (0..9), each finger its own touch, so
//                               several can be down at once (drive, aim and fire together)
//   drag X1 Y1 X2 Y2 D          press at the first point, move to the second over D s, release
//   key NAME down|up            a keyboard key by its binding name ("W", "Space", "F3")
//   text PATH STRING            focus an input field, type STRING (the rest of the line), Enter
//   shot FILE                   a screenshot of that frame (window mode)
//   quit                        end the run
// A PATH or FILE with spaces is written in double quotes ("HUD/Pause Button"), with \" and \\ inside.
class Script final {
public:
    static constexpr std::size_t kMaxFileBytes = 1024 * 1024;  // a longer file is refused
    static constexpr std::size_t kMaxLineBytes = 4096;         // without its line ending
    static constexpr std::size_t kMaxQuotedBytes = 80;         // of a line, in an error message

    // The actions in file order, or the first error as "FILE:LINE: what is wrong". Only a regular
    // file is opened (a FIFO or device would block or never end), and at most kMaxFileBytes.
    static std::optional<Script> load(const std::string& file, std::string& error);
    static constexpr int kMaxFinger = 9;

    static std::optional<Script> parse(const std::string& text, const std::string& file, std::string& error);

    const std::vector<ScriptAction>& actions() const { return actions_; }

private:
    std::vector<ScriptAction> actions_;
};
