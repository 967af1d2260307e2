#pragma once

#include "host/core/PerWorld.h"
#include "host/core/Ref.h"

namespace Zelkcomponent {

class AIFinderPool;

// Static holder of the registered AI finder pool.
class ZelkAI final {
public:
    static inline host::PerWorld<AIFinderPool> AIPool;

    ZelkAI() = delete;
};

}  // namespace Zelkcomponent
