#include "state/SidePalette.h"

#include "state/PlayerOptions.h"

namespace Quorvan {

// Red against green-blue is the usual pair; blue against orange stays apart for every common
// kind of colour blindness.
host::Color SidePalette::enemy() {
    return PlayerOptions::colourBlind() ? host::Color{1.0f, 0.55f, 0.1f, 1.0f} : host::Color{0.92f, 0.22f, 0.18f, 1.0f};
}

host::Color SidePalette::friendly() {
    return PlayerOptions::colourBlind() ? host::Color{0.2f, 0.5f, 1.0f, 1.0f} : host::Color{0.3f, 0.85f, 0.35f, 1.0f};
}

host::Color SidePalette::player() {
    return PlayerOptions::colourBlind() ? host::Color{0.55f, 0.85f, 1.0f, 1.0f} : host::Color{1.0f, 0.9f, 0.3f, 1.0f};
}

}  // namespace Quorvan
