#pragma once

#include "host/content/Reflect.h"
#include "host/core/Math.h"
#include "state/SingletonAsset.h"

namespace Quorvan {

// Input shared through an asset.
class UIInputData final : public SingletonAsset<UIInputData> {
public:
    host::Vec2 joysticInput{0};  // -1..1 per axis

    static void reflect(host::Reflector<UIInputData>& r) { r.field("joysticInput", &UIInputData::joysticInput); }
};

}  // namespace Quorvan
