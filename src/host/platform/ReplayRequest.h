#pragma once

namespace host {

// The game's request to watch the battle just played again; the frame loop's owner takes it
// after each frame (a loop that records no battles ignores it).
class ReplayRequest final {
public:
    static void request();
    // True once per request.
    static bool take();
};

}  // namespace host
