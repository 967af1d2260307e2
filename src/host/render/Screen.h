#pragma once

namespace host {

// The size of the game's screen in pixels, as game code asks for it. The render system sets it
// from the window's drawable each frame; headless runs keep the configured size (1280x720).
class Screen final {
public:
    static int width();
    static int height();
    static void setSize(int width, int height);  // each at least 1
    static float dpi();                          // dots per inch; 96 where the platform does not say
    static void setDpi(float dpi);
};

}  // namespace host
