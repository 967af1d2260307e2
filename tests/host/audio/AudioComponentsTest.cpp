/*
 * Drives audio sources and listeners through a ticked world and checks what reaches the device
 * underneath. Most tests use a NullDevice, which records each play and lets clips run out as the
 * world's time advances, so no sound card is needed. The last test renders real samples through a
 * loopback device and measures them. Sources act on the device at play(), while movement and
 * changed settings are checked after a tick. The global volume is static and outlives a world, so
 * tests put it back to 1.
 */
#include <gtest/gtest.h>

#include "SignalAnalysis.h"
#include "host/audio/AudioListener.h"
#include "host/audio/AudioSource.h"
#include "host/audio/AudioSystem.h"
#include "host/audio/LoopbackDevice.h"
#include "host/audio/NullDevice.h"
#include "host/core/World.h"

namespace host {
namespace {

constexpr float kFrame = 1.0f / 60;  // s

std::unique_ptr<AudioClip> constantClip(const char* name, float seconds) {
    // The length is cut to whole samples: 0.25 s gives 11025. The constant level does not matter
    // to the null device tests, which look at names, settings and timing.
    return std::make_unique<AudioClip>(name, std::vector<float>(std::size_t(seconds * 44100), 0.2f), 44100);
}

// A world with a null-device audio system, a camera with a listener and two short clips.
class AudioWorld : public ::testing::Test {
protected:
    AudioWorld() {
        AudioSystem::setGlobalVolume(1);
        auto device = std::make_unique<NullDevice>();
        // The system takes ownership of the device on the next line, so the pointer for the checks
        // has to be taken first.
        null = device.get();
        audio = &world.addService<AudioSystem>(world, std::move(device));
        camera = &world.createObject("camera");
        listener = &camera->addComponent<AudioListener>();
    }
    ~AudioWorld() override { AudioSystem::setGlobalVolume(1); }

    AudioSource& addSource(const char* name, Vec3 position, bool playOnAwake = false) {
        SceneObject& o = world.createObject(name);
        o.transform().setPosition(position);
        auto& source = o.addComponent<AudioSource>();
        source.setPlayOnAwake(playOnAwake);
        // The Ref does not own the clip. The fixture does, and a test may destroy it while the
        // source still refers to it.
        source.setClip(Ref<AudioClip>(shot.get()));
        return source;
    }

    void run(float seconds) {
        // Adding up 1/60 s gathers rounding error. The small margin keeps 0.15 s at 9 frames where
        // a sum just short of it would add a tenth.
        for (float t = 0; t < seconds - 1e-4f; t += kFrame) world.tick(kFrame);
    }

    World world;
    NullDevice* null = nullptr;
    AudioSystem* audio = nullptr;
    SceneObject* camera = nullptr;
    AudioListener* listener = nullptr;
    // Declared after the world, so the clips are destroyed before it and sources must cope with a
    // clip that is already gone.
    std::unique_ptr<AudioClip> shot = constantClip("shot", 0.25f);
    std::unique_ptr<AudioClip> ping = constantClip("ping", 0.1f);
};

TEST_F(AudioWorld, SourcePlaysItsClipFromItsObjectAndRunsOut) {
    AudioSource& source = addSource("tank", {4, 0, 2});
    source.setVolume(0.7f);
    source.setPitch(1.5f);
    source.setSpatialBlend(1);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_TRUE(null->plays().empty());  // playOnAwake was off

    source.play();
    ASSERT_EQ(null->plays().size(), 1u);
    const NullDevice::PlayRecord& record = null->plays()[0];
    EXPECT_EQ(record.clip, "shot");
    EXPECT_FLOAT_EQ(record.volume, 0.7f);
    EXPECT_FLOAT_EQ(record.pitch, 1.5f);
    EXPECT_FLOAT_EQ(record.spatialBlend, 1);
    EXPECT_EQ(record.position, Vec3(4, 0, 2));
    EXPECT_TRUE(source.isPlaying());

    run(0.15f);  // 0.225 s of clip at pitch 1.5
    EXPECT_TRUE(source.isPlaying());
    // 0.2 s in total at pitch 1.5 uses up 0.3 s of clip, more than its 0.25 s.
    run(0.05f);
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioWorld, PlayOnAwakeDisableAndMissingPartsAreHandled) {
    SceneObject& o = world.createObject("radio");
    auto& source = o.addComponent<AudioSource>();  // playOnAwake is on by default, no clip yet
    EXPECT_TRUE(null->plays().empty());
    source.setClip(Ref<AudioClip>(shot.get()));
    source.setLoop(true);
    // The source was enabled when it was added, before it had a clip, and setting one later does
    // not start it. Turning the object off and on gives playOnAwake a second chance.
    o.setActive(false);
    o.setActive(true);  // enabling again plays on awake
    ASSERT_EQ(null->plays().size(), 1u);
    EXPECT_TRUE(source.isPlaying());

    source.setEnabled(false);
    EXPECT_FALSE(source.isPlaying());
    source.play();  // a disabled source stays quiet
    EXPECT_EQ(null->plays().size(), 1u);

    source.setEnabled(true);
    // Cleared after enabling, since enabling may play on awake again and that play must not count
    // below.
    null->clearPlays();
    shot.reset();  // the clip is destroyed: nothing to play, nothing dangles
    run(kFrame);
    source.play();
    source.playOneShot(source.clip());
    EXPECT_TRUE(null->plays().empty());
    // Silence is not enough: the device buffer made for the destroyed clip has to be released too.
    EXPECT_EQ(null->bufferCount(), 0u);
}

TEST_F(AudioWorld, SourceFollowsItsObjectWhilePlaying) {
    AudioSource& source = addSource("tank", {0, 0, 0});
    source.setLoop(true);
    source.setSpatialBlend(1);
    source.play();
    // Moved and retuned after play(), so the new values can reach the voice only through the
    // update in the tick.
    source.sceneObject()->transform().setPosition({10, 1, -3});
    source.setPitch(2);
    run(kFrame);
    EXPECT_EQ(null->voiceCount(), 1u);
    // Voice ids start at 1, so this is the source's only voice.
    const VoiceSettings* settings = null->voiceSettings(1);
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->position, Vec3(10, 1, -3));
    EXPECT_FLOAT_EQ(settings->pitch, 2);
}

TEST_F(AudioWorld, OneShotsOverlapAndAreFreedWhenDone) {
    AudioSource& gun = addSource("gun", {1, 0, 0});
    gun.setVolume(0.8f);
    gun.setLoop(true);
    gun.play();
    gun.playOneShot(Ref<AudioClip>(ping.get()), 0.5f);
    gun.playOneShot(Ref<AudioClip>(ping.get()));
    ASSERT_EQ(null->plays().size(), 3u);
    // The one-shot's scale multiplies the source's volume: 0.8 x 0.5 = 0.4. Left out, the scale is
    // 1 and the volume stays 0.8.
    EXPECT_FLOAT_EQ(null->plays()[1].volume, 0.4f);
    EXPECT_FLOAT_EQ(null->plays()[2].volume, 0.8f);
    EXPECT_FALSE(null->plays()[1].loop);  // the source's loop flag is for its main clip only
    EXPECT_EQ(audio->oneShotCount(), 2u);

    // Longer than the 0.1 s ping, so both one-shots end while the looping main clip goes on.
    run(0.2f);
    EXPECT_EQ(audio->oneShotCount(), 0u);
    EXPECT_EQ(null->voiceCount(), 1u);  // only the main voice is left
    EXPECT_TRUE(gun.isPlaying());

    gun.playOneShot(Ref<AudioClip>(ping.get()));
    // stop() ends the source's one-shots as well as its main voice.
    gun.stop();
    EXPECT_FALSE(gun.isPlaying());
    EXPECT_EQ(audio->oneShotCount(), 0u);
}

TEST_F(AudioWorld, ClipAtPointPlaysPositionallyAndIsCappedInNumber) {
    AudioSystem::playClipAtPoint(Ref<AudioClip>(ping.get()), {5, 0, 5}, 0.6f);
    ASSERT_EQ(null->plays().size(), 1u);
    EXPECT_EQ(null->plays()[0].position, Vec3(5, 0, 5));
    EXPECT_FLOAT_EQ(null->plays()[0].volume, 0.6f);
    EXPECT_FLOAT_EQ(null->plays()[0].spatialBlend, 1);
    AudioSystem::playClipAtPoint({}, {0, 0, 0});  // a missing clip is skipped
    EXPECT_EQ(null->plays().size(), 1u);

    // No tick runs in this loop, so no voice can finish and make room. The count has to stop at
    // the limit although ten more are asked for.
    for (std::size_t i = 0; i < AudioSystem::kMaxOneShots + 10; ++i)
        audio->playAt(Ref<AudioClip>(shot.get()), {0, 0, 0});
    EXPECT_EQ(audio->oneShotCount(), AudioSystem::kMaxOneShots);
    // Outlasts the 0.25 s clip, after which every voice must have been given back.
    run(0.3f);
    EXPECT_EQ(audio->oneShotCount(), 0u);
    EXPECT_EQ(null->voiceCount(), 0u);
}

TEST_F(AudioWorld, ListenerFollowsTheEnabledListener) {
    camera->transform().setPosition({1, 2, 3});
    run(kFrame);
    EXPECT_EQ(null->listenerPosition(), Vec3(1, 2, 3));

    SceneObject& second = world.createObject("fps camera");
    second.transform().setPosition({-5, 0, 0});
    second.transform().setEulerAngles({0, 90, 0});  // looking along +x
    auto& secondListener = second.addComponent<AudioListener>();
    run(kFrame);
    // The first listener is still enabled here: the one enabled last takes over.
    EXPECT_EQ(audio->activeListener(), &secondListener);
    EXPECT_EQ(null->listenerPosition(), Vec3(-5, 0, 0));
    // A yaw of 90 degrees turns the forward direction from +z to +x.
    EXPECT_NEAR(null->listenerForward().x, 1, 1e-5);

    // Switching cameras the way the chase camera does: all off, then the chosen one on.
    secondListener.setEnabled(false);
    listener->setEnabled(false);
    listener->setEnabled(true);
    // Moved after the switch, so the expected position can only come from the listener that was
    // enabled again.
    camera->transform().setPosition({0, 9, 0});
    run(kFrame);
    EXPECT_EQ(null->listenerPosition(), Vec3(0, 9, 0));

    // With no listener enabled the last pose stays.
    listener->setEnabled(false);
    camera->transform().setPosition({7, 7, 7});
    run(kFrame);
    EXPECT_EQ(audio->activeListener(), nullptr);
    EXPECT_EQ(null->listenerPosition(), Vec3(0, 9, 0));
}

TEST_F(AudioWorld, GlobalVolumeReachesTheDeviceAndIsClamped) {
    AudioSystem::setGlobalVolume(0.3f);
    // No tick in between: the global volume reaches the device at once.
    EXPECT_FLOAT_EQ(null->listenerGain(), 0.3f);
    addSource("ui", {0, 0, 0}).play();
    EXPECT_FLOAT_EQ(null->plays().back().listenerGain, 0.3f);
    // The range is 0 to 1, so 2 reads back as 1 and -1 as 0. The fixture's destructor undoes the 0
    // this test leaves behind.
    AudioSystem::setGlobalVolume(2);
    EXPECT_FLOAT_EQ(AudioSystem::globalVolume(), 1);
    AudioSystem::setGlobalVolume(-1);
    EXPECT_FLOAT_EQ(AudioSystem::globalVolume(), 0);
}

TEST(AudioSystem, ComponentsEnabledBeforeTheSystemJoinIt) {
    World world;
    SceneObject& camera = world.createObject("camera");
    camera.transform().setPosition({3, 0, 0});
    camera.addComponent<AudioListener>();
    auto& source = world.createObject("engine").addComponent<AudioSource>();
    auto clip = constantClip("engine", 1);
    source.setClip(Ref<AudioClip>(clip.get()));
    source.setLoop(true);
    auto device = std::make_unique<NullDevice>();
    // Moving the unique_ptr leaves the device where it is, so this reference stays good for as
    // long as the world keeps the system.
    NullDevice& null = *device;
    // Added only after the listener and the source are enabled: the system has to pick up
    // components that were there before it.
    world.addService<AudioSystem>(world, std::move(device));
    source.play();
    source.sceneObject()->transform().setPosition({0, 0, 8});
    world.tick(kFrame);
    EXPECT_EQ(null.listenerPosition(), Vec3(3, 0, 0));
    EXPECT_EQ(null.voiceSettings(1)->position, Vec3(0, 0, 8));
}

// End to end through OpenAL: a camera turned round hears a source on the world's +x side in
// its left ear; a global volume of 0 silences it.
TEST(AudioSystem, LoopbackHearsThroughTheListenersTransform) {
    AudioSystem::setGlobalVolume(1);
    World world;
    auto device = LoopbackDevice::open();
    ASSERT_TRUE(device);
    LoopbackDevice& loopback = *device;
    world.addService<AudioSystem>(world, std::move(device));
    SceneObject& camera = world.createObject("camera");
    camera.transform().setEulerAngles({0, 180, 0});  // facing -z: +x is on its left
    camera.addComponent<AudioListener>();
    AudioClip tone("tone", audio_test::sine(440, 1.0, 44100, 0.5f), 44100);
    SceneObject& speaker = world.createObject("speaker");
    speaker.transform().setPosition({2, 0, 0});
    auto& source = speaker.addComponent<AudioSource>();
    source.setClip(Ref<AudioClip>(&tone));
    source.setLoop(true);
    source.setSpatialBlend(1);
    source.play();

    // Capturing starts right before the ticks, so only these 0.2 s are measured.
    loopback.setCapturing(true);
    for (int i = 0; i < 12; ++i) world.tick(kFrame);
    const auto heard = loopback.captured();
    // Channel 0 is left and 1 is right. A factor of 2 asks for a clear lean to the left, not an
    // exact panning law.
    EXPECT_GT(audio_test::rms(audio_test::channel(heard, 0)), 2 * audio_test::rms(audio_test::channel(heard, 1)));

    AudioSystem::setGlobalVolume(0);
    world.tick(kFrame);  // the gain change settles within a mix
    // Drops the samples in which the gain was still falling, which would spoil the check for
    // silence.
    loopback.clearCaptured();
    for (int i = 0; i < 6; ++i) world.tick(kFrame);
    EXPECT_LT(audio_test::rms(loopback.captured()), 1e-4);
    AudioSystem::setGlobalVolume(1);
}

}  // namespace
}  // namespace host
