// A headless world (null renderer and audio) never needs samples or texels: loading and playing a
// battle and the menu synthesizes no sound and paints no texture.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/GameWorld.h"
#include "host/audio/SoundLibrary.h"
#include "host/content/SceneManager.h"
#include "host/render/TexturePaint.h"

namespace {

TEST(HeadlessAssets, ABattleAndTheMenuMakeNoSampleAndNoTexel) {
    const std::uint64_t sounds = host::SoundLibrary::synthesizedCount();
    const std::uint64_t textures = host::TexturePaint::paintedCount();
    for (const char* scene : {"Menu", "Battlefield"}) {
        SCOPED_TRACE(scene);
        GameWorld game{{.seed = 3, .navmeshCache = std::filesystem::temp_directory_path() / "tankbattle-assets-tests"}};
        ASSERT_TRUE(game.scenes().loadScene(scene));
        game.run(240);  // tanks spawn, drive and fire
    }
    EXPECT_EQ(host::SoundLibrary::synthesizedCount(), sounds);
    EXPECT_EQ(host::TexturePaint::paintedCount(), textures);
}

}  // namespace
