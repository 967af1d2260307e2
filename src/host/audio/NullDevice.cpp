/*
 * Imitates a sound device with two maps, one of buffers and one of voices, and a clock. play()
 * starts a voice and logs it; advance() moves the clock and each playing voice, and ends those
 * whose clip has run out. A playing voice refers to a buffer that exists, and the methods that
 * change buffers keep this true. Calls with an unknown voice id do nothing.
 */
#include "host/audio/NullDevice.h"

#include <algorithm>
#include <cmath>

namespace host {

AudioBufferId NullDevice::createBuffer(const AudioClip& clip) {
    // Ids count up from 1 and are not reused, so 0 stays free to mean no buffer.
    const AudioBufferId id = nextBuffer_++;
    buffers_[id] = Buffer{clip.name(), clip.length()};
    return id;
}

void NullDevice::destroyBuffer(AudioBufferId buffer) {
    // Voices let go of the buffer before it is erased; advance() looks it up with at(), which
    // would throw for a voice still playing it.
    for (auto& [id, voice] : voices_)
        if (voice.buffer == buffer) setVoiceBuffer(id, 0);
    buffers_.erase(buffer);
}

VoiceId NullDevice::createVoice() {
    const VoiceId id = nextVoice_++;
    voices_[id] = Voice{};
    return id;
}

void NullDevice::destroyVoice(VoiceId voice) { voices_.erase(voice); }

void NullDevice::setVoiceBuffer(VoiceId id, AudioBufferId buffer) {
    const auto it = voices_.find(id);
    if (it == voices_.end()) return;
    it->second.playing = false;
    // An unknown buffer id is stored as 0, so a voice does not point at a buffer that is not
    // there.
    it->second.buffer = buffers_.contains(buffer) ? buffer : 0;
}

void NullDevice::setVoice(VoiceId id, const VoiceSettings& settings) {
    const auto it = voices_.find(id);
    if (it != voices_.end()) it->second.settings = settings;
}

// The record is trimmed in blocks: at 8192 plays the oldest 4096 go, so the cost of moving the
// rest is paid once in thousands of plays.
void NullDevice::play(VoiceId id) {
    const auto it = voices_.find(id);
    if (it == voices_.end()) return;
    Voice& voice = it->second;
    const auto buffer = buffers_.find(voice.buffer);
    const VoiceSettings& s = voice.settings;
    // A long headless battle plays sounds by the hundred thousand: keep the newest plays only.
    if (plays_.size() >= 2 * kKeptPlays) plays_.erase(plays_.begin(), plays_.end() - kKeptPlays);
    plays_.push_back(PlayRecord{buffer != buffers_.end() ? buffer->second.name : std::string(), s.gain, s.pitch,
                                s.spatialBlend, s.position, s.loop, listenerGain_, time_});
    // Like OpenAL, a voice without a buffer has nothing to play.
    voice.playing = buffer != buffers_.end();
    // Playing a voice again restarts its clip from the beginning.
    voice.cursor = 0;
}

void NullDevice::stop(VoiceId id) {
    const auto it = voices_.find(id);
    if (it != voices_.end()) it->second.playing = false;
}

bool NullDevice::isPlaying(VoiceId id) const {
    const auto it = voices_.find(id);
    return it != voices_.end() && it->second.playing;
}

void NullDevice::setListener(Vec3 position, Vec3 forward, Vec3 up) {
    (void)up;
    listenerPosition_ = position;
    listenerForward_ = forward;
}

void NullDevice::setListenerGain(float gain) { listenerGain_ = std::clamp(gain, 0.0f, 1.0f); }

// The pointer leads into the stored voice: it shows later setVoice() changes and is valid until
// the voice is destroyed.
const VoiceSettings* NullDevice::voiceSettings(VoiceId id) const {
    const auto it = voices_.find(id);
    return it == voices_.end() ? nullptr : &it->second.settings;
}

void NullDevice::advance(float seconds) {
    if (seconds <= 0) return;
    time_ += seconds;
    for (auto& [id, voice] : voices_) {
        if (!voice.playing) continue;
        const float length = buffers_.at(voice.buffer).length;
        const float pitch = std::clamp(voice.settings.pitch, VoiceSettings::kMinPitch, VoiceSettings::kMaxPitch);
        // The cursor counts clip time: 0.5 s at an effective pitch of 2 moves it by 1 s.
        voice.cursor += seconds * pitch;
        if (voice.cursor < length) continue;
        // A loop keeps its overshoot: a cursor of 1.7 s in a 1.5 s clip becomes 0.2 s. An empty
        // clip stops instead, since fmod by 0 gives no number.
        if (voice.settings.loop && length > 0)
            voice.cursor = std::fmod(voice.cursor, length);
        else
            voice.playing = false;
    }
}

}  // namespace host
