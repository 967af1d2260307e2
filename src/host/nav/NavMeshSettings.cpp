/*
 * Maps the scene's navmesh component to content fields and to the settings a bake takes.
 */
#include "host/nav/NavMeshSettings.h"

#include "host/content/Reflect.h"

namespace host {

void NavMeshSettings::reflect(Reflector<NavMeshSettings>& r) {
    r.field("agentRadius", &NavMeshSettings::agentRadius).field("agentHeight", &NavMeshSettings::agentHeight);
    r.field("maxSlope", &NavMeshSettings::maxSlope).field("stepHeight", &NavMeshSettings::stepHeight);
    r.field("cellSize", &NavMeshSettings::cellSize).field("cellHeight", &NavMeshSettings::cellHeight);
    r.field("maxAgents", &NavMeshSettings::maxAgents).field("walkableLayers", &NavMeshSettings::walkableLayers);
}

// Starts from the NavBakeSettings defaults, so values without a counterpart here, such as
// edgeMaxLength, keep them. maxAgents is left out because it sizes the crowd, not the mesh;
// changing it leaves these settings as they were.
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
