/*
 * Checks how data assets, objects filled from JSON files under assets, are loaded by class or by
 * registered name. A successful load is kept and shared by later calls until the assets are
 * cleared, while a failed one gives null and leaves the next call free to try again. The fixture
 * registers the classes and sets the content root before each test, then undoes the shared state
 * after it.
 */
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "TestComponents.h"
#include "host/content/DataAssets.h"

namespace contenttest {
namespace {

class TestSettings final : public host::Object {
public:
    int money = 0;
    Mode quality = Mode::Off;
    std::string nickname = "none";
    static void reflect(host::Reflector<TestSettings>& r) {
        r.field("money", &TestSettings::money)
            .field("quality", &TestSettings::quality)
            .field("nickname", &TestSettings::nickname);
    }
};

class MissingSettings final : public host::Object {
public:
    // The default differs from the 3 written later by the test, so a default-made object cannot
    // pass for a loaded one.
    int level = 1;
    static void reflect(host::Reflector<MissingSettings>& r) { r.field("level", &MissingSettings::level); }
};

class BrokenSettings final : public host::Object {
public:
    int money = 0;
    static void reflect(host::Reflector<BrokenSettings>& r) { r.field("money", &BrokenSettings::money); }
};

struct DataAssetsFixture : ::testing::Test {
    DataAssetsFixture() {
        host::DataAssets::add<TestSettings>("TestSettings");
        host::DataAssets::add<MissingSettings>("MissingSettings");
        host::DataAssets::add<BrokenSettings>("BrokenSettings");
        host::ContentRoot::set(fixtures());
    }
    // Both the loaded assets and the content root are process-wide. Leaving either behind would
    // let one test see the edited object or the folder of another.
    ~DataAssetsFixture() override {
        host::DataAssets::clear();
        host::ContentRoot::reset();
    }
};

TEST_F(DataAssetsFixture, AssetLoadsByClassNameOnceAndLivesOn) {
    TestSettings* settings = host::DataAssets::load<TestSettings>();
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->money, 500);
    EXPECT_EQ(settings->quality, Mode::Slow);
    EXPECT_EQ(settings->nickname, "Player");
    EXPECT_EQ(settings->name(), "TestSettings");
    settings->money = 20;  // the run's copy, not the file
    // Loading by name and by class must meet in the same cached object; the edit to 20 then shows
    // that the file is not read again.
    EXPECT_EQ(host::DataAssets::load("TestSettings"), settings);
    EXPECT_EQ(host::DataAssets::load<TestSettings>()->money, 20);

    // The handle turns empty once clear() has destroyed the asset, so a raw pointer such as
    // settings must not be used after it.
    const host::Ref<host::Object> ref(settings);
    host::DataAssets::clear();
    EXPECT_FALSE(ref);
    EXPECT_EQ(host::DataAssets::load<TestSettings>()->money, 500);
}

TEST_F(DataAssetsFixture, MissingOrBadAssetIsNoneAndTheNextCallLooksAgain) {
    EXPECT_EQ(host::DataAssets::load<MissingSettings>(), nullptr);
    EXPECT_EQ(host::DataAssets::load<BrokenSettings>(), nullptr);
    EXPECT_EQ(host::DataAssets::load("NotRegistered"), nullptr);
    // Refused even though the path would lead back to the asset that the other test loads.
    EXPECT_EQ(host::DataAssets::load("../assets/TestSettings"), nullptr);

    const auto root = std::filesystem::temp_directory_path() / ("tb_content_assets_" + std::to_string(::getpid()));
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root / "assets");
    host::ContentRoot::set(root);
    // Fails once more under the new root before the file exists, so the success below has to come
    // from a fresh look at the disk.
    EXPECT_EQ(host::DataAssets::load<MissingSettings>(), nullptr);
    {
        std::ofstream(root / "assets" / "MissingSettings.json")
            << R"({"class": "MissingSettings", "fields": {"level": 3}})";
    }
    MissingSettings* found = host::DataAssets::load<MissingSettings>();
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->level, 3);
    std::filesystem::remove_all(root);
}

}  // namespace
}  // namespace contenttest
