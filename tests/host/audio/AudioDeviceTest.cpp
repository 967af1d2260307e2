/*
 * Tests the audio devices directly, without a world or components. The loopback device renders
 * through OpenAL Soft into memory, so pitch, gain, panning and distance can be measured on the
 * samples. The null device makes no sound but keeps a clock and a record of plays. With both, a
 * clip goes into a buffer, the buffer onto a voice, the voice gets its settings, and then it
 * plays. Levels are mostly compared as ratios, which do not depend on the mixer's absolute output.
 */
#include <gtest/gtest.h>

#include <limits>

#include "SignalAnalysis.h"
#include "host/audio/AudioDeviceFactory.h"
#include "host/audio/LoopbackDevice.h"
#include "host/audio/NullDevice.h"

namespace host {
namespace {

using audio_test::channel;
using audio_test::rms;

constexpr int kRate = 44100;

// One loopback device playing a looping 440 Hz tone on one voice.
class LoopbackTone : public ::testing::Test {
protected:
    // Done here and not in a constructor, because a failed ASSERT needs a void function and has to
    // keep the test body from running without a device.
    void SetUp() override {
        device = LoopbackDevice::open(kRate);
        ASSERT_TRUE(device) << "OpenAL Soft without ALC_SOFT_loopback";
        buffer = device->createBuffer(tone);
        voice = device->createVoice();
        // An id of 0 means that nothing was created.
        ASSERT_NE(buffer, 0u);
        ASSERT_NE(voice, 0u);
        device->setVoiceBuffer(voice, buffer);
        device->setListener({0, 0, 0}, math::kForward, math::kUp);
    }

    // Plays with these settings and returns 0.3 s of output after a short settling time.
    std::vector<float> playAndRender(VoiceSettings settings) {
        // Looped whatever the caller asked for, so the tone cannot end while it is being measured.
        settings.loop = true;
        device->setVoice(voice, settings);
        device->play(voice);
        device->render(kRate / 20);  // gains ramp in over the first mix
        // Multiplied before dividing, since 3 / 10 alone is 0 in whole numbers: 44100 x 3 / 10 =
        // 13230 frames.
        std::vector<float> out = device->render(kRate * 3 / 10);
        device->stop(voice);
        // Renders the stopped voice's tail and throws it away, so it cannot leak into the next
        // measurement of the same test.
        device->render(kRate / 20);
        return out;
    }

    // One second at 440 Hz is a whole number of cycles, so the loop has no jump at its seam.
    AudioClip tone{"tone", audio_test::sine(440, 1.0, kRate, 0.5f), kRate};
    std::unique_ptr<LoopbackDevice> device;
    AudioBufferId buffer = 0;
    VoiceId voice = 0;
};

TEST_F(LoopbackTone, PitchScalesTheHeardFrequency) {
    struct Case {
        float pitch;
        double expected;
    };
    for (const Case c : {Case{1.0f, 440}, Case{1.5f, 660}, Case{0.5f, 220}}) {
        const auto left = channel(playAndRender({.pitch = c.pitch}), 0);
        // The search range covers all three expected tones. 0.3 s of signal separates frequencies
        // about 3.3 Hz apart, hence the tolerance of 4.
        EXPECT_NEAR(audio_test::peakFrequency(left, kRate, 100, 1000), c.expected, 4) << "pitch " << c.pitch;
    }
}

TEST_F(LoopbackTone, VoiceGainAndGlobalVolumeScaleAmplitude) {
    const double full = rms(channel(playAndRender({}), 0));
    // The ratios below divide by this level, so it must be well above silence.
    ASSERT_GT(full, 0.05);
    EXPECT_NEAR(rms(channel(playAndRender({.gain = 0.5f}), 0)) / full, 0.5, 0.03);

    // Each call sends fresh voice settings, so the voice gain is back at its default and only the
    // listener's gain halves the level.
    device->setListenerGain(0.5f);
    EXPECT_NEAR(rms(channel(playAndRender({}), 0)) / full, 0.5, 0.03);

    device->setListenerGain(0.0f);
    const auto silent = playAndRender({});
    EXPECT_LT(rms(channel(silent, 0)), 1e-4);
    EXPECT_LT(rms(channel(silent, 1)), 1e-4);
}

TEST_F(LoopbackTone, SpatialBlendPansTowardTheSource) {
    struct Case {
        Vec3 listenerForward;
        float blend;
        // Limits for right level over left level: above 1 leans right, below 1 leans left.
        double minRightOverLeft, maxRightOverLeft;
    };
    constexpr double kNoLimit = std::numeric_limits<double>::infinity();
    // The source stands 3 units along +x, the game's right when facing +z.
    const Case cases[] = {
        {math::kForward, 1.0f, 1.5, kNoLimit},  // on the listener's right
        {math::kBack, 1.0f, 0.0, 0.67},         // turned round: now on the left
        {math::kForward, 0.0f, 0.98, 1.02},     // flat: centred wherever it is
        {math::kForward, 0.5f, 1.1, 3.0},       // half flat: between the two
    };
    for (const Case& c : cases) {
        // The source stays at x = 3 throughout. Only the listener turns, so a change of side comes
        // from its orientation.
        device->setListener({0, 0, 0}, c.listenerForward, math::kUp);
        const auto out = playAndRender({.spatialBlend = c.blend, .position = {3, 0, 0}});
        const double ratio = rms(channel(out, 1)) / rms(channel(out, 0));
        EXPECT_GE(ratio, c.minRightOverLeft) << "blend " << c.blend;
        EXPECT_LE(ratio, c.maxRightOverLeft) << "blend " << c.blend;
    }
}

TEST_F(LoopbackTone, DistanceAttenuatesPositionalVoicesOnly) {
    // Straight ahead of the listener, so the left channel alone is enough to compare levels.
    const double near = rms(channel(playAndRender({.spatialBlend = 1, .position = {0, 0, 1}}), 0));
    const double far = rms(channel(playAndRender({.spatialBlend = 1, .position = {0, 0, 4}}), 0));
    EXPECT_NEAR(far / near, 0.25, 0.03);  // 1 / distance beyond the minimum distance
    const double flatFar = rms(channel(playAndRender({.position = {0, 0, 4}}), 0));
    // Without spatial blend the voice at distance 4 is as loud as the positional one at distance
    // 1: distance does not count for it.
    EXPECT_NEAR(flatFar / near, 1.0, 0.03);
}

TEST(LoopbackDevice, OneShotEndsAndLoopGoesOn) {
    auto device = LoopbackDevice::open(kRate);
    ASSERT_TRUE(device);
    const AudioClip blip("blip", audio_test::sine(1000, 0.1, kRate, 0.5f), kRate);
    const AudioBufferId buffer = device->createBuffer(blip);
    const VoiceId once = device->createVoice();
    const VoiceId looped = device->createVoice();
    device->setVoiceBuffer(once, buffer);
    device->setVoiceBuffer(looped, buffer);
    // Only this voice is given settings. The other keeps the defaults and plays once.
    device->setVoice(looped, {.loop = true});
    device->play(once);
    device->play(looped);
    EXPECT_TRUE(device->isPlaying(once));
    device->setCapturing(true);
    for (int frame = 0; frame < 12; ++frame) device->advance(1.0f / 60);  // 0.2 s
    // 0.2 s is 8820 frames, and two channels make 17640 samples.
    EXPECT_EQ(device->captured().size(), 2u * kRate / 5);
    EXPECT_FALSE(device->isPlaying(once));
    EXPECT_TRUE(device->isPlaying(looped));

    // Destroying the buffer leaves the voice silent instead of dangling.
    device->destroyBuffer(buffer);
    EXPECT_FALSE(device->isPlaying(looped));
    // Playing a voice whose buffer is gone must do nothing.
    device->play(looped);
    EXPECT_FALSE(device->isPlaying(looped));
}

TEST(NullDevice, RecordsPlaysAndRunsClipsOutOnItsClock) {
    NullDevice device;
    const AudioClip clip("shot", std::vector<float>(4410, 0.1f), 44100);  // 0.1 s
    const VoiceId voice = device.createVoice();
    device.setVoiceBuffer(voice, device.createBuffer(clip));
    device.setListenerGain(0.25f);
    // Moves the clock off zero, so the recorded time of 1.0 shows that it was read at the play.
    device.advance(1.0f);
    device.setVoice(voice, {.gain = 0.8f, .pitch = 2.0f, .spatialBlend = 1, .position = {1, 2, 3}});
    device.play(voice);

    ASSERT_EQ(device.plays().size(), 1u);
    const NullDevice::PlayRecord& record = device.plays()[0];
    EXPECT_EQ(record.clip, "shot");
    EXPECT_FLOAT_EQ(record.volume, 0.8f);
    EXPECT_FLOAT_EQ(record.pitch, 2.0f);
    EXPECT_FLOAT_EQ(record.spatialBlend, 1.0f);
    EXPECT_EQ(record.position, Vec3(1, 2, 3));
    EXPECT_FLOAT_EQ(record.listenerGain, 0.25f);
    EXPECT_DOUBLE_EQ(record.time, 1.0);

    device.advance(0.04f);  // 0.08 s of clip at pitch 2
    EXPECT_TRUE(device.isPlaying(voice));
    // 0.06 s at pitch 2 uses 0.12 s of the 0.1 s clip.
    device.advance(0.02f);
    EXPECT_FALSE(device.isPlaying(voice));

    device.setVoice(voice, {.loop = true});
    device.play(voice);
    // Ten times the clip's length, so only looping can keep the voice playing.
    device.advance(1.0f);
    EXPECT_TRUE(device.isPlaying(voice));
    device.stop(voice);
    EXPECT_FALSE(device.isPlaying(voice));
}

TEST(NullDevice, KeepsTheNewestPlaysOfALongRunOnly) {
    NullDevice device;
    const VoiceId voice = device.createVoice();
    device.setVoiceBuffer(voice, device.createBuffer(AudioClip("shot", std::vector<float>(10, 0.1f), 44100)));
    const std::size_t total = 5 * NullDevice::kKeptPlays + 7;
    for (std::size_t i = 0; i < total; ++i) {
        // The gain carries the play's number, so the volume in a record tells which play it
        // belongs to.
        device.setVoice(voice, {.gain = static_cast<float>(i)});
        device.play(voice);
    }
    EXPECT_GE(device.plays().size(), NullDevice::kKeptPlays);
    // The upper limit of twice kKeptPlays lets the device drop old records in batches and need not
    // trim at each play.
    EXPECT_LT(device.plays().size(), 2 * NullDevice::kKeptPlays);
    EXPECT_FLOAT_EQ(device.plays().back().volume, static_cast<float>(total - 1));
}

TEST(AudioDeviceFactory, ParsesKindsAndNeverReturnsNull) {
    EXPECT_EQ(parseAudioDeviceKind("openal"), AudioDeviceKind::OpenAl);
    EXPECT_EQ(parseAudioDeviceKind("null"), AudioDeviceKind::Null);
    EXPECT_EQ(parseAudioDeviceKind("loopback"), AudioDeviceKind::Loopback);
    // An unknown name gives no kind at all and not a default one.
    EXPECT_EQ(parseAudioDeviceKind("alsa"), std::nullopt);

    EXPECT_STREQ(makeAudioDevice(AudioDeviceKind::Null)->kind(), "null");
    EXPECT_STREQ(makeAudioDevice(AudioDeviceKind::Loopback)->kind(), "loopback");
    // Without a sound card (and without ALSOFT_DRIVERS=null) this is the silent fallback.
    const auto real = makeAudioDevice(AudioDeviceKind::OpenAl);
    ASSERT_TRUE(real);
    // Either result passes, so the test does not depend on the machine having a sound card.
    EXPECT_TRUE(std::string(real->kind()) == "openal" || std::string(real->kind()) == "null");
}

}  // namespace
}  // namespace host
