/*
 * Ties one world's sources and listeners to an audio device. Sources own their main voices, while
 * the system owns the one-shot voices and a cache of uploaded buffers keyed by clip id. Each
 * OnRender pushes volume, listener pose and voice settings to the device, then frees finished
 * one-shots and the buffers of vanished clips, and last advances the device. The global volume is
 * shared by all systems in the process.
 */
#include "host/audio/AudioSystem.h"

#include <algorithm>

#include "host/audio/AudioListener.h"
#include "host/audio/AudioSource.h"
#include "host/core/SceneObject.h"
#include "host/core/Transform.h"
#include "host/core/World.h"
#include "host/platform/Trace.h"

namespace host {

namespace {
// Lives outside the systems, so a volume set before one exists is applied when it is constructed.
float gGlobalVolume = 1;  // 0..1

template <class T>
void removeRef(std::vector<Ref<T>>& refs, const T& target) {
    // Also sweeps out references whose object is gone.
    std::erase_if(refs, [&](const Ref<T>& r) { return !r || r.get() == &target; });
}
}  // namespace

AudioSystem::AudioSystem(World& world, std::unique_ptr<AudioDevice> device)
    : world_(world), device_(std::move(device)) {
    device_->setListenerGain(gGlobalVolume);
    // Components enabled before the system arrived join now.
    for (AudioListener* l : world_.findAll<AudioListener>())
        if (l->isActiveAndEnabled()) addListener(*l);
    for (AudioSource* s : world_.findAll<AudioSource>())
        if (s->isActiveAndEnabled()) addSource(*s);
}

AudioSystem::AudioSystem(World& world, AudioDeviceKind kind) : AudioSystem(world, makeAudioDevice(kind)) {}

AudioSystem::~AudioSystem() {
    // Voices go before buffers, so no one-shot still holds a buffer when it is destroyed.
    for (const OneShot& shot : oneShots_) device_->destroyVoice(shot.voice);
    for (const auto& [id, cached] : buffers_) device_->destroyBuffer(cached.buffer);
}

AudioSystem* AudioSystem::current() { return World::hasCurrent() ? World::current().service<AudioSystem>() : nullptr; }

float AudioSystem::globalVolume() { return gGlobalVolume; }

void AudioSystem::setGlobalVolume(float volume) {
    gGlobalVolume = math::clamp01(volume);
    // Reaches only the current world's system at once; the others pick the value up in their next
    // OnRender.
    if (AudioSystem* audio = current()) audio->device_->setListenerGain(gGlobalVolume);
}

void AudioSystem::playClipAtPoint(const Ref<AudioClip>& clip, Vec3 position, float volume) {
    AudioSystem* audio = current();
    if (audio) audio->playAt(clip, position, volume);
}

void AudioSystem::playAt(const Ref<AudioClip>& clip, Vec3 position, float volume) {
    // The volume travels as the scale on a gain of 1, and the empty owner keeps the sound where it
    // started.
    playOneShot(clip, VoiceSettings{.gain = 1, .spatialBlend = 1, .position = position}, {}, volume);
}

AudioListener* AudioSystem::activeListener() const {
    // Searches from the back, where addListener puts the most recently enabled one.
    for (auto it = listeners_.rbegin(); it != listeners_.rend(); ++it)
        if (*it && (*it)->isActiveAndEnabled()) return it->get();
    return nullptr;
}

AudioBufferId AudioSystem::bufferFor(const Ref<AudioClip>& clip) {
    if (!clip) return 0;
    CachedBuffer& cached = buffers_[clip->id()];
    // A failed upload leaves 0 in the cache, so the next request for that clip tries again.
    if (!cached.buffer) cached = CachedBuffer{clip, device_->createBuffer(*clip)};
    return cached.buffer;
}

void AudioSystem::playOneShot(const Ref<AudioClip>& clip, const VoiceSettings& settings, const Ref<AudioSource>& owner,
                              float volumeScale) {
    const AudioBufferId buffer = bufferFor(clip);
    if (!buffer) return;
    // Finished shots are cleared first, so a sounding one is cut off only when the limit is truly
    // reached.
    reclaimOneShots();
    if (oneShots_.size() >= kMaxOneShots) {
        // New shots are appended, so the front one is the oldest.
        device_->destroyVoice(oneShots_.front().voice);
        oneShots_.erase(oneShots_.begin());
    }
    const VoiceId voice = device_->createVoice();
    if (!voice) return;  // the device is out of voices: this sound is dropped
    VoiceSettings s = settings;
    s.gain *= std::max(volumeScale, 0.0f);
    // A looping one-shot would never finish and so never be reclaimed, whatever its source's loop
    // setting.
    s.loop = false;
    device_->setVoiceBuffer(voice, buffer);
    device_->setVoice(voice, s);
    device_->play(voice);
    // The scale is stored because OnRender rebuilds the gain from the owner's current volume.
    oneShots_.push_back(OneShot{voice, owner, volumeScale});
    if (trace::enabled()) {
        nlohmann::json fields{{"clip", clip->name()}, {"oneShot", true}};
        if (owner && owner->sceneObject()) {
            fields["source"] = owner->sceneObject()->path();
        } else {
            fields["at"] = {s.position.x, s.position.y, s.position.z};
        }
        trace::emit("sound", std::move(fields));
    }
}

void AudioSystem::stopOneShots(const AudioSource& owner) {
    std::erase_if(oneShots_, [&](const OneShot& shot) {
        // Shots played at a point have a null owner and so never match.
        if (shot.owner.get() != &owner) return false;
        device_->destroyVoice(shot.voice);
        return true;
    });
}

bool AudioSystem::playingOneShots(const AudioSource& owner) const {
    return std::any_of(oneShots_.begin(), oneShots_.end(), [&](const OneShot& shot) {
        // A finished shot stays in the list until the next reclaim, so the device is asked as
        // well.
        return shot.owner.get() == &owner && device_->isPlaying(shot.voice);
    });
}

void AudioSystem::addSource(AudioSource& source) {
    // Removing first prevents duplicates when a source is added twice.
    removeSource(source);
    sources_.emplace_back(&source);
}

void AudioSystem::removeSource(const AudioSource& source) { removeRef(sources_, source); }

void AudioSystem::addListener(AudioListener& listener) {
    // Besides preventing duplicates, this moves a listener enabled again to the back, where it
    // takes precedence.
    removeListener(listener);
    listeners_.emplace_back(&listener);
}

void AudioSystem::removeListener(const AudioListener& listener) { removeRef(listeners_, listener); }

void AudioSystem::syncListener() {
    const AudioListener* listener = activeListener();
    // With no listener the device keeps the last pose it was given.
    if (!listener || !listener->transform()) return;
    const Transform& t = *listener->transform();
    device_->setListener(t.position(), t.forward(), t.up());
}

void AudioSystem::reclaimOneShots() {
    std::erase_if(oneShots_, [&](const OneShot& shot) {
        if (device_->isPlaying(shot.voice)) return false;
        device_->destroyVoice(shot.voice);
        return true;
    });
}

void AudioSystem::dropDeadBuffers() {
    std::erase_if(buffers_, [&](const auto& entry) {
        // The entry's reference turns empty once the clip is gone, and its buffer can then be
        // freed.
        if (entry.second.clip) return false;
        device_->destroyBuffer(entry.second.buffer);
        return true;
    });
}

void AudioSystem::OnRender() {
    device_->setListenerGain(gGlobalVolume);
    syncListener();
    // Dead references have to go before the loop below dereferences each one.
    std::erase_if(sources_, [](const Ref<AudioSource>& s) { return !s; });
    for (const Ref<AudioSource>& source : sources_) source->sync();
    for (const OneShot& shot : oneShots_) {
        if (!shot.owner) continue;  // played at a point, or its source is gone: stays put
        VoiceSettings s = shot.owner->voiceSettings();
        // Starts from the owner's fresh settings, so the scale never compounds: volume 0.5 with
        // scale 0.5 gives 0.25 every frame.
        s.gain *= std::max(shot.volumeScale, 0.0f);
        s.loop = false;
        device_->setVoice(shot.voice, s);
    }
    reclaimOneShots();
    dropDeadBuffers();
    // Takes the unscaled step, so slowed or paused game time does not slow the device's clock.
    device_->advance(world_.clock().unscaledDeltaTime);
}

}  // namespace host
