#pragma once

#include "host/core/Math.h"

namespace Quorvan {

// The colours that tell the two sides apart, wherever a tank, blip or icon is tinted. With the
// colour-blind option, blue against orange (and every user also draws a shape, so colour is
// never the only cue).
struct SidePalette final {
    static host::Color enemy();
    static host::Color friendly();
    static host::Color player();
};

}  // namespace Quorvan
