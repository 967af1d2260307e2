/*
 * Plays a recorded battle in a window by running its frames again. run() handles window events,
 * works out how much battle time is due and steps the playback that far; when no step is due it
 * draws the standing view again. restart() throws the world away and builds a fresh one, which is
 * how seek() goes backwards. camera_ and overlay_ point to components inside that world, so they
 * change with each restart, and restart() must succeed before the other steps use them.
 */
#include "app/ReplayViewer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "app/GameWorld.h"
#include "app/ReplayCamera.h"
#include "app/ReplayOverlay.h"
#include "app/ReplayPlayback.h"
#include "app/ReplaySetup.h"
#include "host/core/SceneObject.h"
#include "host/core/World.h"
#include "host/platform/Analytics.h"
#include "host/platform/Preferences.h"
#include "host/platform/QuitRequest.h"
#include "host/render/FramePacer.h"
#include "host/render/RenderSystem.h"
#include "host/render/Window.h"
#include "state/GameControl.h"
#include "state/TankGame.h"

namespace {

// Cuts off the part of a second and does not split off hours: 75.9 gives 01:15 and 3725 gives
// 62:05.
std::string clockText(float seconds) {
    const int whole = static_cast<int>(seconds);
    return fmt::format("{:02}:{:02}", whole / 60, whole % 60);
}

// Meant for the speeds that handle() sets: anything below 1 reads as 0.5x, and the rest are whole
// numbers, so the cast loses nothing.
std::string speedText(float speed) { return speed < 1.0f ? "0.5x" : fmt::format("{}x", static_cast<int>(speed)); }

constexpr const char* kKeys = "Space pause  1-4 speed  \u2190/\u2192 10 s  Home start  C camera  Tab tank  Esc quit";

}  // namespace

void ReplayViewer::setTitle(const std::string& title) { SDL_SetWindowTitle(window_.sdl(), title.c_str()); }

ReplayViewer::ReplayViewer(Replay replay, host::Window& window, WorldFactory makeWorld)
    : replay_(std::move(replay)), window_(window), makeWorld_(std::move(makeWorld)) {}

ReplayViewer::~ReplayViewer() {
    // The playback was built on *game_, so it goes before the world does.
    playback_.reset();
    game_.reset();
}

// The battle time at which a frame starts, summed from the frame times before it. A frame past the
// end gives the whole length. The sum runs in double, so that many small frame times do not pile
// up rounding errors.
float ReplayViewer::secondsAt(std::size_t frame) const {
    double t = 0;
    for (std::size_t i = 0; i < frame && i < replay_.frames.size(); ++i) t += replay_.frames[i].dt;
    return static_cast<float>(t);
}

// The reverse of secondsAt(): counts the frames that fit wholly into the given time. With frames
// of 0.5 s and a time of 1.2 s, two fit (1.0 s) and the third would end at 1.5 s, so the result is
// 2. A time past the end gives the number of frames.
std::size_t ReplayViewer::frameAt(float seconds) const {
    double t = 0;
    std::size_t i = 0;
    while (i < replay_.frames.size() && t + replay_.frames[i].dt <= seconds) t += replay_.frames[i++].dt;
    return i;
}

bool ReplayViewer::restart(std::string& error) {
    // The camera goes away with the old world, so its mode is noted first and put back at the end.
    // Only the mode is kept, not which tank was followed.
    const ReplayCamera::Mode mode = camera_ ? camera_->mode : ReplayCamera::Mode::Game;
    // Both point into the world that is about to be destroyed, so they are cleared before it goes.
    camera_ = nullptr;
    overlay_ = nullptr;
    playback_.reset();
    game_.reset();
    // The run-wide state a battle starts from, as a fresh start of the game has it.
    GameControl::resetInstance();
    TankGame::PlayerScore = 0;
    TankGame::EarnedMoney = 0;
    host::Analytics::reset();
    host::Preferences::reset();
    // Has to come after the reset, which would drop the values, and before the world is made,
    // which may read them.
    ReplaySetup::applyStored(replay_.setup);
    game_ = makeWorld_();
    playback_ = std::make_unique<ReplayPlayback>(replay_, *game_);
    if (!playback_->start(error)) return false;
    // The first frame builds the battle scene; the viewer's own object comes after it, so its
    // camera runs after the game's.
    playback_->step();
    host::SceneObject& viewer = game_->world().createObject("ReplayViewer");
    camera_ = &viewer.addComponent<ReplayCamera>();
    overlay_ = &viewer.addComponent<ReplayOverlay>();
    overlay_->keys = kKeys;
    if (mode == ReplayCamera::Mode::Follow) camera_->followNext();
    if (mode == ReplayCamera::Mode::Orbit) camera_->orbit();
    return true;
}

void ReplayViewer::step() {
    // The view set by the viewer is taken back before the battle runs its frame, so that the frame
    // starts from the game's own camera.
    if (camera_) camera_->restoreGameCamera();
    playback_->step();
}

void ReplayViewer::seek(std::size_t frame) {
    // Frame 1 is the earliest target, because restart() has already run the first frame.
    frame = std::clamp<std::size_t>(frame, 1, replay_.frames.size());
    // A battle cannot run backwards, so an earlier frame means a restart and then running forward
    // to it.
    if (frame < playback_->frame()) {
        std::string error;
        if (!restart(error)) return;
    }
    host::RenderSystem& render = game_->render();
    render.setDrawing(false);
    // Read after a possible restart, so the percentage covers only the frames still to run.
    const std::size_t from = playback_->frame();
    const std::size_t chunk = 300;
    while (playback_->frame() < frame) {
        const std::size_t done = playback_->frame() - from;
        // The title changes once every 300 frames. Seeking from frame 100 to 1300 runs 1200
        // frames, so the second title, after 300 of them, says 25 %.
        if (done % chunk == 0)
            setTitle(
                fmt::format("Tank Battle replay: seeking {} %", 100 * done / std::max<std::size_t>(1, frame - from)));
        step();
    }
    render.setDrawing(true);
    setTitle("Tank Battle replay");
    // Time still owed from before the jump would push playback past the chosen frame.
    owed_ = 0;
}

void ReplayViewer::handle(const SDL_Event& event, bool& quit) {
    // Closing the window sets both flags, while Escape sets only quit; windowClosed() lets the
    // caller tell the two apart.
    if (window_.handleEvent(&event)) quit = windowClosed_ = true;
    const float total = secondsAt(replay_.frames.size());
    switch (event.type) {
        case SDL_KEYDOWN: {
            // Key repeat is dropped, or holding Space would flip the pause again and again.
            if (event.key.repeat) break;
            const float now = secondsAt(playback_->frame());
            switch (event.key.keysym.sym) {
                case SDLK_ESCAPE:
                    quit = true;
                    break;
                case SDLK_SPACE:
                    paused_ = !paused_;
                    break;
                case SDLK_1:
                    speed_ = 0.5f;
                    break;
                case SDLK_2:
                    speed_ = 1.0f;
                    break;
                case SDLK_3:
                    speed_ = 2.0f;
                    break;
                case SDLK_4:
                    speed_ = 4.0f;
                    break;
                case SDLK_LEFT:
                    // Less than 10 s into the battle the target is time 0, and seek() then keeps
                    // the frame at 1 or above.
                    seek(frameAt(std::max(0.0f, now - kSeekStep)));
                    break;
                case SDLK_RIGHT:
                    seek(frameAt(std::min(total, now + kSeekStep)));
                    break;
                case SDLK_HOME:
                    seek(1);
                    break;
                case SDLK_TAB:
                    camera_->followNext();
                    break;
                case SDLK_c:
                    // C goes round in a ring: game view, follow, orbit and back to the game view.
                    if (camera_->mode == ReplayCamera::Mode::Game) {
                        camera_->followNext();
                    } else if (camera_->mode == ReplayCamera::Mode::Follow) {
                        camera_->orbit();
                    } else {
                        camera_->gameView();
                    }
                    break;
                case SDLK_F11:
                    window_.toggleFullscreen();
                    break;
                default:
                    break;
            }
            break;
        }
        case SDL_MOUSEBUTTONDOWN: {
            // The mouse position comes in window units but the bar is laid out in pixels. With an
            // 800 wide window and 1600 drawable pixels, x 200 becomes 400. The lower bound of 1
            // avoids a division by zero.
            const glm::vec2 scale =
                glm::vec2(window_.drawableSize()) / glm::vec2(glm::max(window_.size(), glm::ivec2(1)));
            const host::Vec2 at{static_cast<float>(event.button.x) * scale.x,
                                static_cast<float>(event.button.y) * scale.y};
            const host::Rect bar = overlay_->bar();
            // The area that takes clicks reaches two bar heights above and below the bar. A bar at
            // y 700 with height 10 answers from 680 to 730.
            const host::Rect reach{bar.x, bar.y - bar.height * 2, bar.width, bar.height * 5};
            if (reach.contains(at)) {
                // The place along the bar is a share of the battle's time, not of its frames: a
                // quarter of the way into a 120 s battle seeks to 30 s.
                seek(frameAt(total * std::clamp((at.x - bar.x) / bar.width, 0.0f, 1.0f)));
            } else {
                dragging_ = true;
            }
            break;
        }
        case SDL_MOUSEBUTTONUP:
            dragging_ = false;
            break;
        case SDL_MOUSEMOTION:
            if (dragging_ && camera_->mode == ReplayCamera::Mode::Orbit)
                camera_->turn(static_cast<float>(event.motion.xrel) * 0.3f,
                              static_cast<float>(event.motion.yrel) * 0.3f);
            break;
        case SDL_MOUSEWHEEL:
            // The two factors are reciprocal, so one notch in and one notch out cancel.
            if (camera_->mode == ReplayCamera::Mode::Orbit) camera_->zoom(event.wheel.y > 0 ? 0.85f : 1.0f / 0.85f);
            break;
        default:
            break;
    }
}

void ReplayViewer::updateOverlay() {
    const std::size_t total = replay_.frames.size();
    // An empty replay counts as fully played, which also avoids dividing by zero.
    overlay_->progress = total ? static_cast<float>(playback_->frame()) / static_cast<float>(total) : 1.0f;
    overlay_->time = clockText(secondsAt(playback_->frame())) + " / " + clockText(secondsAt(total));
    overlay_->state = playback_->finished() ? "end" : (paused_ ? "paused" : speedText(speed_));
    overlay_->camera = camera_->describe();
}

bool ReplayViewer::run(std::string& error, std::optional<long> frames, const std::string& screenshot) {
    if (!restart(error)) return false;
    if (firstView_ == "follow") camera_->followNext();
    if (firstView_ == "free") camera_->orbit();
    setTitle("Tank Battle replay");
    host::FramePacer pacer;
    long shown = 0;
    for (;;) {
        SDL_Event event;
        bool quit = false;
        while (SDL_PollEvent(&event)) handle(event, quit);
        if (quit || host::QuitRequest::quitRequested()) break;
        if (camera_->mode == ReplayCamera::Mode::Orbit) {
            const Uint8* keys = SDL_GetKeyboardState(nullptr);
            const float move = 0.8f;
            // A key reads as 1 when held and 0 otherwise, so opposite keys cancel and D alone pans
            // by 0.8 per pass of the loop.
            camera_->pan((keys[SDL_SCANCODE_D] - keys[SDL_SCANCODE_A]) * move,
                         (keys[SDL_SCANCODE_W] - keys[SDL_SCANCODE_S]) * move);
        }
        updateOverlay();
        const bool last = frames && shown + 1 >= *frames;
        // Requested before the steps below, so that the drawing of this last pass can fulfil it.
        if (last && !screenshot.empty()) game_->render().requestScreenshot(screenshot);
        // A frame is drawn by running one; while paused or at the end the view stands still but
        // the bar and the cameras still answer, so the last frame runs again without its input.
        // A given frame count shows one recorded frame each, so its screenshot is repeatable.
        const int most = frames ? 1 : 8;
        // Set afresh on each pass, so real time has no say: the loop below runs one recorded
        // frame, as its step limit is 1.
        if (frames) owed_ = 1;
        int steps = 0;
        // A frame runs as soon as any time is owed, and the overshoot is carried on: with 0.010 s
        // owed and a frame of 0.016 s, the balance becomes -0.006 s. The step limit keeps a pass
        // short when playback has fallen behind.
        while (!paused_ && !playback_->finished() && owed_ > 0 && steps < most) {
            // Read before step(), which moves the playback on to the next frame.
            owed_ -= replay_.frames[playback_->frame()].dt;
            step();
            ++steps;
        }
        if (steps == 0) {
            camera_->OnLateUpdate();
            game_->world().drawAgain();
        }
        ++shown;
        if (last) break;
        const float real = pacer.wait(60);
        // A long stall counts as 0.1 s at most: 2 s at speed 4 adds 0.4 s instead of 8 s. Nothing
        // is added while paused, so resuming does not jump ahead.
        if (!paused_) owed_ += std::min(real, 0.1f) * speed_;
    }
    return true;
}
