/*
 * Loads scenes and templates from the fixtures folder and checks how their audio fields arrive in
 * the sources and at the null device. Clips are written as names, which loading turns into
 * references to clips held by the shared sound library. The fixture therefore registers the sounds
 * and component types and sets the content root before a test loads anything. Bad clip values must
 * fail with the file and the place in it, and leave the world empty.
 */
#include <gtest/gtest.h>

#include "host/audio/AudioListener.h"
#include "host/audio/AudioSource.h"
#include "host/audio/AudioSystem.h"
#include "host/audio/NullDevice.h"
#include "host/audio/SoundLibrary.h"
#include "host/audio/SoundSynth.h"
#include "host/content/ComponentRegistry.h"
#include "host/content/ContentRoot.h"
#include "host/content/Instantiate.h"
#include "host/content/SceneManager.h"
#include "host/core/SceneObject.h"
#include "host/core/World.h"

namespace host {
namespace {

constexpr float kFrame = 1.0f / 60;  // s

// The fixtures' sounds, registered the way the game registers its own.
void registerTestSounds() {
    for (const char* name : {"click", "shot_cannon", "shot_mg", "engine_loop"}) {
        // All four sounds are the same short tone, because the tests tell clips apart by name and
        // identity and not by what they sound like.
        SoundLibrary::add({name, 0.1f, false, 7, [](SoundSynth& s) {
                               s.add(SoundSynth::Tone{.length = 0.1f, .from = 440, .to = 440, .amplitude = 0.5f});
                           }});
    }
}

// A world with a null-device audio system and a scene manager reading this folder's fixtures.
class AudioContent : public ::testing::Test {
protected:
    AudioContent() {
        registerTestSounds();
        ComponentRegistry::add<AudioSource>("host.AudioSource");
        ComponentRegistry::add<AudioListener>("host.AudioListener");
        ContentRoot::set(TB_SOURCE_DIR "/tests/host/audio/fixtures");
        AudioSystem::setGlobalVolume(1);
        auto device = std::make_unique<NullDevice>();
        null = device.get();
        world.addService<AudioSystem>(world, std::move(device));
    }
    // The content root is set for the whole process, so it must not stay on this folder for later
    // tests.
    ~AudioContent() override { ContentRoot::reset(); }

    AudioSource& sourceOn(const char* name) {
        SceneObject* o = world.find(name);
        EXPECT_NE(o, nullptr) << name;
        return *o->getComponent<AudioSource>();
    }

    World world{3};
    NullDevice* null = nullptr;
    // This initializer runs before the constructor body, so the scene manager joins the world
    // ahead of the audio system.
    SceneManager& scenes = world.addService<SceneManager>(world);
};

TEST_F(AudioContent, SceneSourcesTakeTheirClipsByNameAndTheirFields) {
    ASSERT_TRUE(scenes.loadScene("Sounds")) << scenes.lastError().describe();
    world.tick(kFrame);
    SoundLibrary& sounds = SoundLibrary::shared();

    AudioSource& engine = sourceOn("Engine");
    // Compares the clip reference itself, so an equal clip generated a second time would not pass.
    EXPECT_EQ(engine.clip(), sounds.clip("engine_loop"));
    EXPECT_FLOAT_EQ(engine.volume(), 0.5f);
    EXPECT_FLOAT_EQ(engine.pitch(), 1.25f);
    EXPECT_FLOAT_EQ(engine.spatialBlend(), 1);
    EXPECT_TRUE(engine.loop());
    EXPECT_TRUE(engine.playOnAwake());
    EXPECT_FLOAT_EQ(engine.minDistance(), 2);
    EXPECT_FLOAT_EQ(engine.maxDistance(), 40);

    // Only the engine plays on awake, with the loaded values, from its object.
    ASSERT_EQ(null->plays().size(), 1u);
    const NullDevice::PlayRecord& played = null->plays()[0];
    // The clip carries its full name with the folder, while the library was asked for the short
    // one.
    EXPECT_EQ(played.clip, "sounds/engine_loop");
    EXPECT_FLOAT_EQ(played.volume, 0.5f);
    EXPECT_FLOAT_EQ(played.pitch, 1.25f);
    EXPECT_FLOAT_EQ(played.spatialBlend, 1);
    EXPECT_TRUE(played.loop);
    EXPECT_EQ(played.position, Vec3(3, 0, 4));
    EXPECT_TRUE(engine.isPlaying());
    const VoiceSettings* voice = null->voiceSettings(1);
    ASSERT_NE(voice, nullptr);
    EXPECT_FLOAT_EQ(voice->minDistance, 2);
    EXPECT_FLOAT_EQ(voice->maxDistance, 40);

    // Fields not written keep their defaults; out-of-range values read back within their limits.
    AudioSource& button = sourceOn("Button");
    EXPECT_EQ(button.clip(), sounds.clip("click"));
    EXPECT_FALSE(button.playOnAwake());
    EXPECT_FALSE(button.isPlaying());
    EXPECT_FLOAT_EQ(button.volume(), 1);
    EXPECT_FALSE(button.loop());
    AudioSource& loud = sourceOn("Loud");
    EXPECT_FALSE(loud.enabled());
    EXPECT_FALSE(loud.clip());
    EXPECT_FLOAT_EQ(loud.volume(), 1);
    EXPECT_FLOAT_EQ(loud.spatialBlend(), 0);
    // The settings handed to a voice must use the limited volume too, not the number written in
    // the scene.
    EXPECT_FLOAT_EQ(loud.voiceSettings().gain, 1);

    // The scene's override of the template's clip wins; the template's other fields stay.
    AudioSource& cannon = sourceOn("Cannon");
    EXPECT_EQ(cannon.clip(), sounds.clip("shot_mg"));
    EXPECT_FLOAT_EQ(cannon.volume(), 0.25f);
    EXPECT_FLOAT_EQ(cannon.spatialBlend(), 0.5f);
    cannon.play();
    // Record 0 is the engine's play on awake, so the cannon's is the second.
    ASSERT_EQ(null->plays().size(), 2u);
    EXPECT_EQ(null->plays()[1].clip, "sounds/shot_mg");
}

TEST_F(AudioContent, CopiesShareTheLibraryClip) {
    SceneObject* fromTemplate = instantiate(TemplateRef{"Cannon"});
    ASSERT_NE(fromTemplate, nullptr);
    AudioSource& gun = *fromTemplate->getComponent<AudioSource>();
    EXPECT_EQ(gun.clip(), SoundLibrary::shared().clip("shot_cannon"));

    // Changed on the instance, away from the template's 0.25. A copy that reads 0.3 was made from
    // the live object and not from the template again.
    gun.setVolume(0.3f);
    SceneObject* copy = instantiate(*fromTemplate);
    ASSERT_NE(copy, nullptr);
    const AudioSource& copied = *copy->getComponent<AudioSource>();
    // Copying an object must not duplicate its samples: both sources refer to the one library
    // clip.
    EXPECT_EQ(copied.clip(), gun.clip());
    EXPECT_FLOAT_EQ(copied.volume(), 0.3f);
    EXPECT_FLOAT_EQ(copied.spatialBlend(), 0.5f);
}

TEST_F(AudioContent, BadClipsFailWithTheirPlaceInTheFile) {
    // One scene that must not load: the file and JSON pointer the error has to name, and texts its
    // message must contain.
    struct Bad {
        const char* scene;
        const char* file;
        const char* pointer;
        std::vector<std::string> expected;  // parts of the message
    };
    // The cases are a misspelt name, a value of the wrong type and a bad name inside a template
    // override. The last differs from a registered name only in its capitals, so names are matched
    // with their case.
    const Bad bad[] = {
        {"bad/UnknownClip",
         "scenes/bad/UnknownClip.json",
         "/objects/1/components/0/fields/clip",
         {"a registered sound name (one of \"sounds/click\"", "\"sounds/shot_cannon\", \"sounds/shot_mg\"",
          "got the string \"shot_canon\""}},
        {"bad/ClipNumber",
         "scenes/bad/ClipNumber.json",
         "/objects/0/components/0/fields/clip",
         {"or null, got the number 3"}},
        {"bad/UnknownClipOverride",
         "scenes/bad/UnknownClipOverride.json",
         "/objects/0/overrides/gun/fields/clip",
         {"got the string \"Shot_Cannon\""}},
    };
    for (const Bad& b : bad) {
        SCOPED_TRACE(b.scene);
        EXPECT_FALSE(scenes.loadScene(b.scene));
        const ContentError& e = scenes.lastError();
        EXPECT_EQ(e.file, b.file);
        EXPECT_EQ(e.pointer, b.pointer);
        for (const std::string& part : b.expected) EXPECT_NE(e.expected.find(part), std::string::npos) << e.expected;
        // rfind with position 0 finds a match only at the very start, so this checks that the
        // description begins with file, pointer and "expected".
        EXPECT_EQ(e.describe().rfind(std::string(b.file) + ": " + b.pointer + ": expected ", 0), 0u) << e.describe();
    }
    // After three failed loads a tick gives anything half loaded the chance to show up or start
    // playing.
    world.tick(kFrame);
    EXPECT_TRUE(world.roots().empty());
    EXPECT_TRUE(null->plays().empty());
}

}  // namespace
}  // namespace host
