#pragma once

#include "host/audio/AudioClip.h"
#include "host/content/Reflect.h"
#include "host/core/Ref.h"

namespace host {

// A clip field in a content file is a sound name of SoundLibrary::shared() ("sounds/click";
// "click" means the same) or null for none. A name nobody registered fails the load, naming the
// registered ones.
template <>
struct FieldCodec<Ref<AudioClip>> {
    static void read(const nlohmann::json& j, Ref<AudioClip>& v, LoadContext& c);
};

}  // namespace host

// Copies of a live object share its clips: clips belong to the library, not to a hierarchy, so
// the general reference copy (kept as is when outside the copied objects) is the right one.
