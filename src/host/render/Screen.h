#pragma once

namespace host {

// The size of the game's screen in pixels, as game code asks for it. The render system sets it
// from the window's drawable each frame; headless runs keep the configured size (1280x720).
class Screen final {
public:
    static int width();
    static int height();
    static void setSize(int width, int height);  // each at least 1
    // Dots per inch of the display: what the platform reports (SDL's display DPI, read when the
    // window opens), a value forced on the command line, or kDefaultDpi where nobody says.
    static float dpi();
    static void setDpi(float dpi);  // the platform's figure; outside kMinDpi..kMaxDpi: kDefaultDpi
    // A figure that wins over the platform's (to see a phone's layout on a desktop); 0 clears it.
    static void forceDpi(float dpi);
    // Millimetres of a length in pixels on this display.
    static float millimetres(float pixels) { return pixels / dpi() * 25.4f; }

    static constexpr float kDefaultDpi = 96.0f;  // a desktop monitor
    static constexpr float kMinDpi = 50.0f;      // below or above: the platform's figure is wrong
    static constexpr float kMaxDpi = 1200.0f;
};

}  // namespace host
