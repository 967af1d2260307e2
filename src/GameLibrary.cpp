// Anchor so the game library always has one translation unit.
namespace game_library_anchor {
int linked = 1;
}
