#pragma once

#include <cstdint>

#include "host/audio/AudioClip.h"
#include "host/core/Math.h"

namespace host {

using AudioBufferId = std::uint32_t;  // 0 = none
using VoiceId = std::uint32_t;        // 0 = none

// How one voice sounds. Positions are world coordinates in the game's convention (left-handed,
// y up, z forward); backends convert to their own.
struct VoiceSettings {
    float gain = 1;          // linear, >= 0
    float pitch = 1;         // playback rate factor, clamped to kMinPitch..kMaxPitch
    float spatialBlend = 0;  // 0 = flat (not positional, centred) .. 1 = fully positional
    Vec3 position{0, 0, 0};  // world units, used as far as spatialBlend allows
    bool loop = false;
    float minDistance = 1;    // world units (>= 0.01): full volume up to here, then 1/distance
    float maxDistance = 500;  // world units: no further attenuation beyond

    static constexpr float kMinPitch = 0.01f;
    static constexpr float kMaxPitch = 8.0f;

    bool operator==(const VoiceSettings&) const = default;
};

// A sound output: buffers hold uploaded clips, voices play them. Handles of one device mean
// nothing to another. Every call on a handle the device does not know is ignored.
class AudioDevice {
public:
    virtual ~AudioDevice() = default;

    virtual const char* kind() const = 0;  // "openal", "loopback" or "null"

    virtual AudioBufferId createBuffer(const AudioClip& clip) = 0;
    // Voices still holding the buffer are stopped and left without one.
    virtual void destroyBuffer(AudioBufferId buffer) = 0;

    virtual VoiceId createVoice() = 0;  // 0 when the device has no voice left
    virtual void destroyVoice(VoiceId voice) = 0;
    virtual void setVoiceBuffer(VoiceId voice, AudioBufferId buffer) = 0;  // stops the voice
    virtual void setVoice(VoiceId voice, const VoiceSettings& settings) = 0;
    virtual void play(VoiceId voice) = 0;  // from the start, also when already playing
    virtual void stop(VoiceId voice) = 0;
    virtual bool isPlaying(VoiceId voice) const = 0;

    virtual void setListener(Vec3 position, Vec3 forward, Vec3 up) = 0;
    virtual void setListenerGain(float gain) = 0;  // the global volume, 0..1
    virtual float listenerGain() const = 0;

    // Called once per frame with the frame's real time step (s); devices that do not play in
    // real time move their own clock by it.
    virtual void advance(float seconds) { (void)seconds; }
};

}  // namespace host

// Spatial blend: a voice with a blend strictly between 0 and 1 plays its clip on two
// synchronised channels, a positional one at gain * blend and a flat one at gain * (1 - blend),
// the way a cross-fade between a 2D and a 3D sound behaves. Blends of exactly 0 or 1 use one.
