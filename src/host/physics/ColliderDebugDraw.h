#pragma once

namespace host {

class DebugLineSink;
class World;

// Outlines every collider of the world's physics into the sink (static grey, trigger yellow,
// kinematic cyan, dynamic green or blue while asleep). Heightfields and meshes draw every
// triangle unless includeTerrain is false.
void drawColliders(World& world, DebugLineSink& sink, bool includeTerrain = true);

}  // namespace host
