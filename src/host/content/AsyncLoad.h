#pragma once

#include <memory>
#include <string>

#include "host/content/ContentError.h"

namespace host {

class Blueprint;

// Handle of one asynchronous scene load (SceneManager::loadSceneAsync). Copies share the load.
class AsyncLoad final {
public:
    AsyncLoad() = default;

    explicit operator bool() const { return static_cast<bool>(state_); }
    const std::string& sceneName() const;
    // 0 when started, below 1 while reading, 1 once the new scene has replaced the old one; never falls.
    float progress() const;
    bool isDone() const;
    // The file was bad (error() says where) or a later load replaced this one; it never finishes.
    bool failed() const;
    bool cancelled() const;
    const ContentError* error() const;

    struct State {
        std::string sceneName;
        std::unique_ptr<Blueprint> blueprint;
        float progress = 0;
        bool scheduled = false;  // prepared; the swap waits for the next frame boundary
        bool done = false;
        bool cancelled = false;
        bool failed = false;
        ContentError error;
        ~State();
    };
    explicit AsyncLoad(std::shared_ptr<State> state) : state_(std::move(state)) {}
    const std::shared_ptr<State>& state() const { return state_; }

private:
    std::shared_ptr<State> state_;
};

}  // namespace host
