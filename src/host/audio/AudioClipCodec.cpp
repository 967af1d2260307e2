/*
 * Turns a JSON sound name into a clip of the shared sound library, listing the registered names
 * when the value does not fit.
 */
#include "host/audio/AudioClipCodec.h"

#include "host/audio/SoundLibrary.h"

namespace host {

void FieldCodec<Ref<AudioClip>>::read(const nlohmann::json& j, Ref<AudioClip>& v, LoadContext& c) {
    v.reset();
    if (j.is_null()) return;
    std::string names;
    for (const SoundLibrary::Recipe* recipe : SoundLibrary::recipes()) {
        names += fmt::format("{}\"{}\"", names.empty() ? "" : ", ", recipe->name);
    }
    // get_ref needs a string, so the type is checked before the lookup.
    if (!j.is_string()) c.fail(fmt::format("a sound name (one of {}) or null", names), j);
    v = SoundLibrary::shared().clip(j.get_ref<const std::string&>());
    if (!v) c.fail(fmt::format("a registered sound name (one of {})", names), j);
}

}  // namespace host
