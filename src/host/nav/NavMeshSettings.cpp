#include "host/nav/NavMeshSettings.h"

namespace host {

NavBakeSettings NavMeshSettings::bakeSettings() const {
    NavBakeSettings s;
    s.agentRadius = agentRadius;
    s.agentHeight = agentHeight;
    s.agentMaxSlope = maxSlope;
    s.agentMaxClimb = stepHeight;
    s.cellSize = cellSize;
    s.cellHeight = cellHeight;
    return s;
}

}  // namespace host
