#pragma once

#include "host/audio/AudioClip.h"
#include "host/core/Ref.h"

namespace host {
class AudioSource;
}

// Plays a feedback clip through a widget's audio source at the stored effects volume, unless the
// player turned sound effects off.
struct FeedbackSound final {
    static void play(host::AudioSource* source, const host::Ref<host::AudioClip>& clip);
};
