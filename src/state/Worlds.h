#pragma once

namespace Quorvan {

// Declared for scene data; the battlefields the menu offers are TankWorlds.
enum class Worlds : int { MainMenu = 0, ForestHills = 1 };

}  // namespace Quorvan
