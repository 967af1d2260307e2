#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "host/audio/AudioDevice.h"
#include "host/audio/AudioDeviceFactory.h"
#include "host/core/Ref.h"
#include "host/core/Service.h"

namespace host {

class AudioListener;
class AudioSource;
class World;

// The world's sound: owns the device, uploads clips once, runs one-shot voices, and once per
// frame (at render) moves every playing voice and the listener to their objects.
class AudioSystem final : public Service {
public:
    AudioSystem(World& world, std::unique_ptr<AudioDevice> device);
    AudioSystem(World& world, AudioDeviceKind kind);
    ~AudioSystem() override;

    // The system of the current world; null when there is none.
    static AudioSystem* current();

    // The global listener volume, 0..1, shared by every world of the process.
    static float globalVolume();
    static void setGlobalVolume(float volume);  // clamped to 0..1

    // A one-shot, fully positional sound at a world point through the current world's system.
    static void playClipAtPoint(const Ref<AudioClip>& clip, Vec3 position, float volume = 1);
    void playAt(const Ref<AudioClip>& clip, Vec3 position, float volume = 1);

    AudioDevice& device() const { return *device_; }
    // The enabled listener that hears: the one enabled last; null when none is.
    AudioListener* activeListener() const;
    std::size_t oneShotCount() const { return oneShots_.size(); }

    // Used by the audio components.
    AudioBufferId bufferFor(const Ref<AudioClip>& clip);  // 0 for a missing clip
    void playOneShot(const Ref<AudioClip>& clip, const VoiceSettings& settings, const Ref<AudioSource>& owner,
                     float volumeScale);
    void stopOneShots(const AudioSource& owner);
    bool playingOneShots(const AudioSource& owner) const;
    void addSource(AudioSource& source);
    void removeSource(const AudioSource& source);
    void addListener(AudioListener& listener);
    void removeListener(const AudioListener& listener);

    // Every frame after OnLateUpdate: follows objects, then lets the device's clock move.
    void OnRender() override;

    static constexpr std::size_t kMaxOneShots = 64;  // the oldest is cut beyond this

private:
    struct CachedBuffer {
        Ref<AudioClip> clip;
        AudioBufferId buffer = 0;
    };
    struct OneShot {
        VoiceId voice = 0;
        Ref<AudioSource> owner;  // empty for sounds played at a point
        float volumeScale = 1;
    };

    void syncListener();
    void reclaimOneShots();
    void dropDeadBuffers();

    World& world_;
    std::unique_ptr<AudioDevice> device_;
    std::unordered_map<std::uint64_t, CachedBuffer> buffers_;  // by clip id
    std::vector<OneShot> oneShots_;                            // oldest first
    std::vector<Ref<AudioSource>> sources_;
    std::vector<Ref<AudioListener>> listeners_;  // in enabling order
};

}  // namespace host

// Without an enabled listener the device keeps the last listener pose (the origin facing +z at
// first), so flat interface sounds still play in a scene that has no camera yet.
