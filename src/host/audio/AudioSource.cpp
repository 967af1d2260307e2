/*
 * Drives one reusable device voice for the main clip and hands one-shots to the world's audio
 * system. The voice is made on the first successful play, updated by sync each frame, and kept
 * through stop and disable until the source is destroyed or plays under another system. voice_ has
 * meaning only together with voiceOwner_, so the two are set and cleared as a pair.
 */
#include "host/audio/AudioSource.h"

#include "host/audio/AudioClipCodec.h"
#include "host/audio/AudioSystem.h"
#include "host/core/SceneObject.h"
#include "host/core/Transform.h"
#include "host/core/World.h"
#include "host/platform/Trace.h"

namespace host {

AudioSource::~AudioSource() { releaseVoice(); }

AudioSystem* AudioSource::system() const {
    return sceneObject() ? sceneObject()->world().service<AudioSystem>() : nullptr;
}

void AudioSource::setClip(Ref<AudioClip> clip) {
    if (clip == clip_) return;
    // The new clip is not attached here; the next play uploads it and gives it to the voice.
    if (voiceOwner_) voiceOwner_->device().stop(voice_);
    clip_ = std::move(clip);
}

void AudioSource::reflect(Reflector<AudioSource>& r) {
    r.field("clip", &AudioSource::clip_).field("volume", &AudioSource::volume_).field("pitch", &AudioSource::pitch_);
    r.field("spatialBlend", &AudioSource::spatialBlend_).field("loop", &AudioSource::loop_);
    r.field("playOnAwake", &AudioSource::playOnAwake_);
    r.field("minDistance", &AudioSource::minDistance_).field("maxDistance", &AudioSource::maxDistance_);
}

VoiceSettings AudioSource::voiceSettings() const {
    VoiceSettings s;
    s.gain = volume();
    s.pitch = pitch_;
    s.spatialBlend = spatialBlend();
    s.loop = loop_;
    s.minDistance = minDistance_;
    s.maxDistance = maxDistance_;
    // Without a transform the position stays at the origin.
    if (const Transform* t = transform()) s.position = t->position();
    return s;
}

void AudioSource::play() {
    AudioSystem* audio = system();
    if (!clip_ || !audio || !isActiveAndEnabled()) return;
    AudioDevice& device = audio->device();
    // True on the first play and when the source now belongs to another system. The old voice is
    // then freed on the device that made it, because handles do not carry over between devices.
    if (voiceOwner_ != audio) {
        releaseVoice();
        voice_ = device.createVoice();
        if (!voice_) return;  // out of voices: this play is dropped
        voiceOwner_ = audio;
    }
    device.setVoiceBuffer(voice_, audio->bufferFor(clip_));
    // Settings go in before the start, so the first samples already have the right gain and
    // position.
    device.setVoice(voice_, voiceSettings());
    device.play(voice_);
    trace::emit("sound", {{"clip", clip_->name()}, {"source", sceneObject() ? sceneObject()->path() : ""}});
}

void AudioSource::playOneShot(const Ref<AudioClip>& clip, float volumeScale) {
    AudioSystem* audio = system();
    if (!clip || !audio || !isActiveAndEnabled()) return;
    // Passing itself as owner lets the system move the one-shot with this source each frame and
    // stop it in stop.
    audio->playOneShot(clip, voiceSettings(), Ref<AudioSource>(this), volumeScale);
}

const MethodTable& AudioSource::methods() const {
    static const MethodTable table = MethodTable::of<AudioSource>(
        {{"Play", &AudioSource::play}, {"Stop", &AudioSource::stop}}, Behaviour::methods());
    return table;
}

void AudioSource::stop() {
    if (voiceOwner_) voiceOwner_->device().stop(voice_);
    if (AudioSystem* audio = system()) audio->stopOneShots(*this);
}

bool AudioSource::isPlaying() const {
    // Asks the main voice first; one-shots are searched only when it is silent.
    if (voiceOwner_ && voiceOwner_->device().isPlaying(voice_)) return true;
    const AudioSystem* audio = system();
    return audio && audio->playingOneShots(*this);
}

void AudioSource::sync() {
    if (voiceOwner_) voiceOwner_->device().setVoice(voice_, voiceSettings());
}

void AudioSource::OnEnable() {
    if (AudioSystem* audio = system()) audio->addSource(*this);
    if (playOnAwake_) play();
}

void AudioSource::OnDisable() {
    // Stops the sound but keeps the voice, so enabling and playing again needs no new one.
    stop();
    if (AudioSystem* audio = system()) audio->removeSource(*this);
}

void AudioSource::OnDestroy() { releaseVoice(); }

// Clearing both members makes a second call harmless, which matters as OnDestroy and the
// destructor both come here.
void AudioSource::releaseVoice() {
    if (voiceOwner_) voiceOwner_->device().destroyVoice(voice_);
    voiceOwner_ = nullptr;
    voice_ = 0;
}

}  // namespace host
