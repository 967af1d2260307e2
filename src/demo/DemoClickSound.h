#pragma once

#include "host/audio/AudioClip.h"
#include "host/audio/AudioSource.h"
#include "host/core/Behaviour.h"
#include "host/core/Ref.h"

namespace host {
template <class T>
class Reflector;
}

// A sound for UI presses: its "Play" method (wired to a button's onClick) plays the clip once
// through the audio source.
class DemoClickSound final : public host::Behaviour {
public:
    host::Ref<host::AudioSource> source;  // unset: the one on this object
    host::Ref<host::AudioClip> clip;      // unset: the source's own clip
    float volume = 1.0f;                  // 0..1
    int plays() const { return plays_; }

    void Play();

    static void reflect(host::Reflector<DemoClickSound>& r);
    const host::MethodTable& methods() const override;

private:
    int plays_ = 0;
};
