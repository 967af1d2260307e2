#pragma once

#include <string>

#include "host/content/AsyncLoad.h"

namespace Quorvan {

// Every asynchronous scene change of the game goes through here, so the loading page can follow
// the latest one.
class SceneLoader final {
public:
    static inline host::AsyncLoad async;  // the most recent load; empty before the first

    // Starts loading the scene of that name; it replaces the running scenes once read. Nothing
    // happens in a world without a scene manager.
    static void loadSceneAsync(const std::string& world);

    SceneLoader() = delete;
};

}  // namespace Quorvan
