/*
 * Holds one process-wide screen size and DPI, usable before anything sets them.
 */
#include "host/render/Screen.h"

#include <algorithm>

namespace host {

namespace {

struct State {
    int width = 1280;
    int height = 720;
    float dpi = Screen::kDefaultDpi;
    float forced = 0.0f;
};

State& state() {
    static State s;
    return s;
}

}  // namespace

int Screen::width() { return state().width; }
int Screen::height() { return state().height; }

void Screen::setSize(int width, int height) {
    state().width = std::max(width, 1);
    state().height = std::max(height, 1);
}

// A forced figure wins while it is above 0. Out of range, setDpi(30) stores 96, but forceDpi(30)
// stores 0 and so uncovers the platform's figure.
float Screen::dpi() { return state().forced > 0.0f ? state().forced : state().dpi; }
void Screen::setDpi(float dpi) { state().dpi = dpi >= kMinDpi && dpi <= kMaxDpi ? dpi : kDefaultDpi; }
void Screen::forceDpi(float dpi) { state().forced = dpi >= kMinDpi && dpi <= kMaxDpi ? dpi : 0.0f; }

}  // namespace host
