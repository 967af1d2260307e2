/*
 * Opens an SDL window with an OpenGL ES 3.0 context, derives the DPI that UI sizes use, and turns
 * SDL events into close requests and fullscreen toggles. Opening runs in a fixed order: video
 * subsystem, context attributes, window, context, then the DPI and vsync, which need the finished
 * window. The destructor undoes this in reverse.
 */
#include "host/render/Window.h"

#include <SDL.h>

#include "host/core/Log.h"
#include "host/render/Screen.h"

namespace host {

std::unique_ptr<Window> Window::open(const WindowSettings& settings) {
    if (!SDL_WasInit(SDL_INIT_VIDEO) && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        log::error("no video: {}", SDL_GetError());
        return nullptr;
    }
    // SDL reads these attributes when it creates the window and the context, so they must be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    // Multisampling happens in the renderer's own target, so the window's buffer stays plain.
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 0);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN;
    if (settings.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (settings.highDpi) flags |= SDL_WINDOW_ALLOW_HIGHDPI;
    if (settings.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    // Owned from here on, so each early return below runs the destructor, which skips the handles
    // that are still null.
    std::unique_ptr<Window> window(new Window());
    window->window_ = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                       settings.width, settings.height, flags);
    if (!window->window_) {
        log::error("cannot open a window: {}", SDL_GetError());
        return nullptr;
    }
    window->context_ = SDL_GL_CreateContext(window->window_);
    if (!window->context_) {
        log::error("no OpenGL ES 3.0 context: {}", SDL_GetError());
        return nullptr;
    }
    SDL_GL_MakeCurrent(window->window_, window->context_);
    window->readDisplayDpi();
    window->fullscreen_ = settings.fullscreen;
    window->setVsync(settings.vsync);
    return window;
}

// Sets Screen's DPI in drawable pixels, or the default when SDL has no usable figure. Example: 96
// dpi with a window 1280 points wide and 2560 pixels wide gives a ratio of 2, hence 192 dpi.
void Window::readDisplayDpi() {
    // SDL reports the display's DPI in window points; a high-DPI drawable has more pixels per point.
    float diagonal = 0.0f;
    const int display = SDL_GetWindowDisplayIndex(window_);
    if (display < 0 || SDL_GetDisplayDPI(display, &diagonal, nullptr, nullptr) != 0 || diagonal <= 0.0f) {
        log::info("the display does not report its DPI; UI sizes assume {} dpi", Screen::kDefaultDpi);
        Screen::setDpi(Screen::kDefaultDpi);
        return;
    }
    int pointsWide = 0;
    SDL_GetWindowSize(window_, &pointsWide, nullptr);
    // A width of zero would divide by zero, so the ratio falls back to 1.
    const float pixelsPerPoint = pointsWide > 0 ? static_cast<float>(drawableSize().x) / pointsWide : 1.0f;
    Screen::setDpi(diagonal * pixelsPerPoint);
    log::info("display {:.0f} dpi", Screen::dpi());
}

Window::~Window() {
    // The context goes before the window it was created for.
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

glm::ivec2 Window::drawableSize() const {
    int w = 0;
    int h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return {w, h};
}

glm::ivec2 Window::size() const {
    int w = 0;
    int h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return {w, h};
}

// The flag changes only when SDL accepts the switch, so after a refusal toggleFullscreen asks for
// the same mode again.
void Window::setFullscreen(bool on) {
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0) fullscreen_ = on;
}

bool Window::setVsync(bool on) {
    if (!on) return SDL_GL_SetSwapInterval(0) == 0;
    // Adaptive first (tears instead of halving the rate when a frame is late), then plain.
    return SDL_GL_SetSwapInterval(-1) == 0 || SDL_GL_SetSwapInterval(1) == 0;
}

bool Window::handleEvent(const void* sdlEvent) {
    const auto& event = *static_cast<const SDL_Event*>(sdlEvent);
    if (event.type == SDL_QUIT) return true;
    // Window events carry an id; a close meant for another SDL window is not taken as ours.
    if (event.type == SDL_WINDOWEVENT && event.window.windowID == SDL_GetWindowID(window_)) {
        if (event.window.event == SDL_WINDOWEVENT_CLOSE) return true;
    }
    // Key repeats are skipped, or holding F11 would keep flipping the mode.
    if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_F11 && !event.key.repeat) toggleFullscreen();
    return false;
}

void Window::swap() { SDL_GL_SwapWindow(window_); }

}  // namespace host
