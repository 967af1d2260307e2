#pragma once

#include <memory>
#include <string>

#include <glm/vec2.hpp>

struct SDL_Window;

namespace host {

struct WindowSettings {
    std::string title = "Tank Battle";
    int width = 1280;  // window units (points)
    int height = 720;
    bool fullscreen = false;  // desktop-sized borderless
    bool resizable = true;
    bool vsync = true;
    bool highDpi = true;  // drawable in device pixels
};

// The SDL window with its OpenGL ES 3.0 context, current on the calling thread for the
// window's life. Under Xvfb or SDL_VIDEODRIVER=offscreen it works the same without a screen.
// The app owns the event loop; it passes window events to handleEvent.
class Window final {
public:
    // Null (and a log line) when SDL video or the GL context cannot start.
    static std::unique_ptr<Window> open(const WindowSettings& settings = {});
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    SDL_Window* sdl() const { return window_; }
    glm::ivec2 drawableSize() const;  // px
    glm::ivec2 size() const;          // window units

    bool fullscreen() const { return fullscreen_; }
    void setFullscreen(bool on);
    void toggleFullscreen() { setFullscreen(!fullscreen_); }
    // Vsync when the driver allows it; false when the request was refused.
    bool setVsync(bool on);

    // Updates the cached state from an SDL event (size changes); takes const void* to keep
    // SDL's headers out of this one. Returns true when the event asked to close the window.
    bool handleEvent(const void* sdlEvent);
    void swap();

private:
    void readDisplayDpi();
    Window() = default;
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool fullscreen_ = false;
};

}  // namespace host
