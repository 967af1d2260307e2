/*
 * Starts a background scene load, traces the scene's name and keeps the pending load in async;
 * without a scene manager it does nothing and async keeps its value.
 */
#include "battle/SceneLoader.h"

#include "host/content/SceneManager.h"
#include "host/platform/Trace.h"

namespace Quorvan {

void SceneLoader::loadSceneAsync(const std::string& world) {
    host::SceneManager* scenes = host::SceneManager::current();
    if (!scenes) return;
    host::trace::emit("scene_load", {{"scene", world}});
    async = scenes->loadSceneAsync(world);
}

}  // namespace Quorvan
