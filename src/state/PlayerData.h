#pragma once

#include "host/content/Reflect.h"
#include "state/SingletonAsset.h"

namespace Quorvan {

// The player's data asset; it holds nothing yet.
class PlayerData final : public SingletonAsset<PlayerData> {
public:
    static void reflect(host::Reflector<PlayerData>& r) { (void)r; }
};

}  // namespace Quorvan
