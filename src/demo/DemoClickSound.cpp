/*
 * Plays a one-shot sound with a fallback for both source and clip, and offers Play by name through
 * a method table that is built on first use.
 */
#include "demo/DemoClickSound.h"

#include "host/audio/AudioClipCodec.h"
#include "host/content/Reflect.h"

void DemoClickSound::reflect(host::Reflector<DemoClickSound>& r) {
    r.field("source", &DemoClickSound::source)
        .field("clip", &DemoClickSound::clip)
        .field("volume", &DemoClickSound::volume);
}

const host::MethodTable& DemoClickSound::methods() const {
    static const host::MethodTable table = host::MethodTable::of<DemoClickSound>({{"Play", &DemoClickSound::Play}});
    return table;
}

void DemoClickSound::Play() {
    host::AudioSource* s = source ? source.get() : getComponent<host::AudioSource>();
    if (!s) return;
    // Counts the calls that found a source, whether or not there was a clip.
    ++plays_;
    s->playOneShot(clip ? clip : s->clip(), volume);
}
