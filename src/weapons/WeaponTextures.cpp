#include "weapons/WeaponTextures.h"

#include <algorithm>
#include <cmath>

#include "host/render/TextureLibrary.h"
#include "host/render/TexturePaint.h"

using host::Color;
using host::Texture;
using host::TexturePaint;

namespace {
std::shared_ptr<Texture> badge(int size, const std::function<Color(int, int)>& colourAt) {
    return TexturePaint::paint(size, size, Texture::Wrap::Clamp, colourAt);
}
}  // namespace

void WeaponTextures::registerAll() {
    // Blips are white and tinted with the side colours where drawn. Enemies: a diamond.
    host::TextureLibrary::add("textures/radarBlipEnemy", [] {
        return badge(16, [](int x, int y) {
            const float d = std::abs(x + 0.5f - 8.0f) + std::abs(y + 0.5f - 8.0f);
            return Color(1.0f, 1.0f, 1.0f, TexturePaint::band(d, -1.0f, 7.0f));
        });
    });
    // Teammates: a blue ring with a bright core.
    host::TextureLibrary::add("textures/radarBlipTeam", [] {
        return badge(16, [](int x, int y) {
            const float d = std::hypot(x + 0.5f - 8.0f, y + 0.5f - 8.0f);
            const float a = std::max(TexturePaint::band(d, 4.5f, 6.5f), TexturePaint::band(d, -1.0f, 2.0f));
            return Color(1.0f, 1.0f, 1.0f, a);
        });
    });
    // The main gun: corner brackets round a centre dot, told apart from the machine gun's ring.
    host::TextureLibrary::add("textures/crosshairCannon", [] {
        return badge(64, [](int x, int y) {
            const float dx = std::abs(x + 0.5f - 32.0f);
            const float dy = std::abs(y + 0.5f - 32.0f);
            const bool corner =
                (dx > 18 && dx < 28 && dy > 25 && dy < 28) || (dy > 18 && dy < 28 && dx > 25 && dx < 28);
            const bool stem = dx < 1.5f && dy > 6 && dy < 14;
            const float dot = TexturePaint::band(std::hypot(dx, dy), -1.0f, 2.5f);
            return Color(1.0f, 1.0f, 1.0f, corner || stem ? 1.0f : dot);
        });
    });
}
