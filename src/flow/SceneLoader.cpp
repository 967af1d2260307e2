/*
 * Passes scene changes to the current SceneManager; without one, async keeps its earlier load.
 */
#include "flow/SceneLoader.h"

#include "host/content/SceneManager.h"

namespace Quorvan {

void SceneLoader::loadSceneAsync(const std::string& world) {
    host::SceneManager* scenes = host::SceneManager::current();
    if (!scenes) return;
    async = scenes->loadSceneAsync(world);
}

}  // namespace Quorvan
