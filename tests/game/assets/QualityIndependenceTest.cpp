// The render quality level changes what is drawn, never what happens: one seed, one frame count,
// the same battle at the lowest and the highest level ends with every object in the same place.
#include <filesystem>
#include <map>
#include <string>

#include <gtest/gtest.h>

#include "app/GameWorld.h"
#include "game/GameTestSupport.h"
#include "host/content/SceneManager.h"
#include "host/core/Transform.h"
#include "host/core/World.h"
#include "host/render/QualitySettings.h"

namespace {

// Every object's world position by its path, after frames of a battle drawn at a quality level.
std::map<std::string, host::Vec3> battleAt(int quality, int frames) {
    game_test::CleanRun run;
    host::QualitySettings::setLevel(quality);
    GameWorld game{{.seed = 11,
                    .navmeshCache = std::filesystem::temp_directory_path() / "tankbattle-quality-tests",
                    .drawWithoutWindow = true}};
    EXPECT_TRUE(game.scenes().loadScene("Battlefield"));
    game.run(frames);
    std::map<std::string, host::Vec3> where;
    for (host::SceneObject* root : game.world().roots()) {
        root->visit(true, [&](const host::SceneObject& o) {
            std::string path = o.name();
            for (const host::SceneObject* p = o.parentObject(); p; p = p->parentObject()) path = p->name() + "/" + path;
            where[path + "#" + std::to_string(where.size())] = o.transform().position();
            return true;
        });
    }
    host::QualitySettings::setLevel(4);
    return where;
}

TEST(QualityIndependence, TheSameBattleAtQualityZeroAndFourPutsEveryObjectInTheSamePlace) {
    const auto start = battleAt(4, 1);
    const auto low = battleAt(0, 600);
    const auto high = battleAt(4, 600);
    ASSERT_EQ(low.size(), high.size());
    int moved = 0;
    for (const auto& [path, position] : low) {
        const auto other = high.find(path);
        ASSERT_NE(other, high.end()) << path;
        EXPECT_EQ(position, other->second) << path;
        const auto before = start.find(path);
        moved += before != start.end() && glm::distance(before->second, position) > 1.0f;
    }
    EXPECT_GT(moved, 4) << "tanks drove and shells flew in those 10 s";
}

}  // namespace
