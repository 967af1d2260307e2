#pragma once

namespace host {

// The game's request to end the application; the frame loop's owner polls it after each frame.
class QuitRequest final {
public:
    static void requestQuit();
    static bool quitRequested();
    static void clear();  // for tests and for a loop that chose to go on
};

}  // namespace host
