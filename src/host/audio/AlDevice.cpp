/*
 * Maps the voice and buffer handles of the device interface onto OpenAL sources and buffers. A
 * voice is one positional source, joined by a second, flat one once its spatial blend lies between
 * 0 and 1; the two share buffer, pitch, looping and start so that they sound as one. Settings pass
 * from setVoice through apply into the sources and are remembered, so unchanged ones cost no
 * OpenAL calls. OpenAL holds an error until it is read, so a call whose outcome matters clears the
 * error first and checks it afterwards.
 */
#include "host/audio/AlDevice.h"

#include <AL/alext.h>

#include <algorithm>
#include <array>

namespace host {

namespace {

// OpenAL is right-handed with -z ahead; the game is left-handed with +z ahead.
std::array<ALfloat, 3> toAl(Vec3 v) { return {v.x, v.y, -v.z}; }

// A relative source at the origin sits on the listener's head, so it is neither panned nor
// attenuated. Flat sounds are made this way, and worldPosition is then ignored.
void setPosition(ALuint source, Vec3 worldPosition, bool relative) {
    const auto p = relative ? std::array<ALfloat, 3>{0, 0, 0} : toAl(worldPosition);
    alSourcei(source, AL_SOURCE_RELATIVE, relative ? AL_TRUE : AL_FALSE);
    alSourcefv(source, AL_POSITION, p.data());
}

}  // namespace

AlDevice::AlDevice(ALCdevice* device, ALCcontext* context) : device_(device), context_(context) {
    // The extension query and the settings below act on the current context, so this has to come
    // first.
    bind();
    floatBuffers_ = alIsExtensionPresent("AL_EXT_FLOAT32") == AL_TRUE;
    // Positions are set each frame without velocities, so Doppler would only add noise.
    alDopplerFactor(0.0f);
    // With the rolloff of 1 set in applyCommon, gain beyond the reference distance is reference /
    // distance: reference 2 at distance 8 gives 0.25.
    alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
}

AlDevice::~AlDevice() {
    bind();
    for (auto& [id, voice] : voices_) {
        alDeleteSources(1, &voice.positional);
        if (voice.flat) alDeleteSources(1, &voice.flat);
    }
    voices_.clear();
    // ALC does not destroy a context that is still current, and the context has to be gone before
    // its device closes.
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context_);
    alcCloseDevice(device_);
}

void AlDevice::bind() const {
    if (alcGetCurrentContext() != context_) alcMakeContextCurrent(context_);
}

AudioBufferId AlDevice::createBuffer(const AudioClip& clip) {
    bind();
    // Clears an error left by an earlier call, which would otherwise be taken for a failure of
    // alGenBuffers.
    alGetError();
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    if (alGetError() != AL_NO_ERROR) return 0;
    // An empty clip still gets one silent sample: OpenAL refuses zero-sized data.
    if (floatBuffers_) {
        std::vector<float> data = clip.samples();
        if (data.empty()) data.push_back(0.0f);
        // The size is in bytes, not samples: 100 floats are passed as 400.
        alBufferData(buffer, AL_FORMAT_MONO_FLOAT32, data.data(), static_cast<ALsizei>(data.size() * sizeof(float)),
                     clip.sampleRate());
    } else {
        std::vector<std::int16_t> data = clip.toPcm16();
        if (data.empty()) data.push_back(0);
        alBufferData(buffer, AL_FORMAT_MONO16, data.data(), static_cast<ALsizei>(data.size() * sizeof(std::int16_t)),
                     clip.sampleRate());
    }
    if (alGetError() != AL_NO_ERROR) {
        alDeleteBuffers(1, &buffer);
        return 0;
    }
    return buffer;
}

void AlDevice::destroyBuffer(AudioBufferId buffer) {
    if (buffer == 0) return;
    bind();
    // OpenAL refuses to delete a buffer that a source still holds. setVoiceBuffer changes a voice
    // but not the map, so the iteration stays valid.
    for (auto& [id, voice] : voices_)
        if (voice.buffer == buffer) setVoiceBuffer(id, 0);
    alDeleteBuffers(1, &buffer);
    alGetError();
}

VoiceId AlDevice::createVoice() {
    bind();
    alGetError();
    Voice voice;
    alGenSources(1, &voice.positional);
    if (alGetError() != AL_NO_ERROR) return 0;
    const VoiceId id = nextVoice_++;
    // Writes the default settings at once: setVoice skips settings equal to the stored ones, so
    // the source must match them from the start.
    apply(voices_.emplace(id, voice).first->second);
    return id;
}

void AlDevice::destroyVoice(VoiceId id) {
    const auto it = voices_.find(id);
    if (it == voices_.end()) return;
    bind();
    alDeleteSources(1, &it->second.positional);
    if (it->second.flat) alDeleteSources(1, &it->second.flat);
    voices_.erase(it);
}

void AlDevice::setVoiceBuffer(VoiceId id, AudioBufferId buffer) {
    const auto it = voices_.find(id);
    if (it == voices_.end()) return;
    bind();
    Voice& voice = it->second;
    // OpenAL rejects a new AL_BUFFER on a playing source, so the voice is stopped before the swap.
    stop(id);
    voice.buffer = buffer;
    alSourcei(voice.positional, AL_BUFFER, static_cast<ALint>(buffer));
    if (voice.flat) alSourcei(voice.flat, AL_BUFFER, static_cast<ALint>(buffer));
    alGetError();
}

void AlDevice::setVoice(VoiceId id, const VoiceSettings& settings) {
    const auto it = voices_.find(id);
    if (it == voices_.end() || it->second.settings == settings) return;
    bind();
    it->second.settings = settings;
    apply(it->second);
}

void AlDevice::applyCommon(ALuint source, const VoiceSettings& s) {
    alSourcef(source, AL_PITCH, std::clamp(s.pitch, VoiceSettings::kMinPitch, VoiceSettings::kMaxPitch));
    alSourcei(source, AL_LOOPING, s.loop ? AL_TRUE : AL_FALSE);
    // A zero reference distance would silence the source at every distance.
    const float minDistance = std::max(s.minDistance, 0.01f);
    alSourcef(source, AL_REFERENCE_DISTANCE, minDistance);
    // Keeps the clamping range from turning inside out: a minimum of 5 with a maximum of 3 is sent
    // as 5 and 5.
    alSourcef(source, AL_MAX_DISTANCE, std::max(s.maxDistance, minDistance));
    alSourcef(source, AL_ROLLOFF_FACTOR, 1.0f);
}

void AlDevice::apply(Voice& voice) {
    const VoiceSettings& s = voice.settings;
    const float gain = std::max(s.gain, 0.0f);
    const float blend = std::clamp(s.spatialBlend, 0.0f, 1.0f);
    // Once made, the flat channel stays until the voice is destroyed; back at blend 1 its gain is
    // simply 0. If it cannot be made, the voice plays at full gain on the positional source, and
    // the next apply with such a blend tries again.
    if (!voice.flat && blend > 0.0f && blend < 1.0f) addFlatChannel(voice);

    applyCommon(voice.positional, s);
    if (voice.flat) {
        applyCommon(voice.flat, s);
        setPosition(voice.positional, s.position, false);
        setPosition(voice.flat, s.position, true);
        // The two gains add up to the voice's gain: 0.8 at blend 0.25 gives 0.2 positional and 0.6
        // flat.
        alSourcef(voice.positional, AL_GAIN, gain * blend);
        alSourcef(voice.flat, AL_GAIN, gain * (1.0f - blend));
    } else {
        setPosition(voice.positional, s.position, blend <= 0.0f);
        alSourcef(voice.positional, AL_GAIN, gain);
    }
    alGetError();
}

void AlDevice::addFlatChannel(Voice& voice) {
    alGetError();
    alGenSources(1, &voice.flat);
    if (alGetError() != AL_NO_ERROR) {
        voice.flat = 0;  // out of sources: the voice stays single-channel
        return;
    }
    alSourcei(voice.flat, AL_BUFFER, static_cast<ALint>(voice.buffer));
    ALint state = AL_STOPPED;
    alGetSourcei(voice.positional, AL_SOURCE_STATE, &state);
    // A sound already running is joined at its current sample, so the channels line up. Otherwise
    // play starts both later.
    if (state == AL_PLAYING) {
        ALint offset = 0;
        alGetSourcei(voice.positional, AL_SAMPLE_OFFSET, &offset);
        alSourcei(voice.flat, AL_SAMPLE_OFFSET, offset);
        alSourcePlay(voice.flat);
    }
}

void AlDevice::play(VoiceId id) {
    const auto it = voices_.find(id);
    if (it == voices_.end() || it->second.buffer == 0) return;
    bind();
    const Voice& voice = it->second;
    if (voice.flat) {
        const std::array<ALuint, 2> both{voice.positional, voice.flat};
        // One call starts both sources together; two calls could leave them slightly apart.
        alSourcePlayv(2, both.data());
    } else {
        alSourcePlay(voice.positional);
    }
    alGetError();
}

void AlDevice::stop(VoiceId id) {
    const auto it = voices_.find(id);
    if (it == voices_.end()) return;
    bind();
    alSourceStop(it->second.positional);
    if (it->second.flat) alSourceStop(it->second.flat);
}

bool AlDevice::isPlaying(VoiceId id) const {
    const auto it = voices_.find(id);
    if (it == voices_.end()) return false;
    bind();
    ALint state = AL_STOPPED;
    // The positional source answers for the whole voice, since every voice has one.
    alGetSourcei(it->second.positional, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING;
}

void AlDevice::setListener(Vec3 position, Vec3 forward, Vec3 up) {
    bind();
    const auto p = toAl(position);
    const auto f = toAl(forward);
    const auto u = toAl(up);
    // OpenAL expects the forward vector followed by the up vector in one array.
    const std::array<ALfloat, 6> orientation{f[0], f[1], f[2], u[0], u[1], u[2]};
    alListenerfv(AL_POSITION, p.data());
    alListenerfv(AL_ORIENTATION, orientation.data());
}

void AlDevice::setListenerGain(float gain) {
    bind();
    listenerGain_ = std::clamp(gain, 0.0f, 1.0f);
    alListenerf(AL_GAIN, listenerGain_);
}

}  // namespace host
