#include "host/render/QualitySettings.h"

#include <algorithm>

namespace host {

namespace {

const std::vector<QualityLevel>& table() {
    // Each level costs more than the one below and shows it: sharper (resolution), smoother
    // edges (samples, or the edge filter without them), shadows, then softer and farther ones,
    // a longer view. Four samples wherever there are any: tiled GPUs resolve them almost for
    // free, and two cost a software rasterizer more than four. Costs per level: README.
    static const std::vector<QualityLevel> levels = {
        {"Very Low", 0.5f, 0, ShadowMode::None, 0, 0.0f, 120.0f, 0.25f, 1, 1},
        {"Low", 0.6f, 4, ShadowMode::None, 0, 0.0f, 160.0f, 0.5f, 2, 2},
        {"Medium", 0.75f, 4, ShadowMode::Hard, 1024, 40.0f, 220.0f, 0.75f, 4, 4},
        {"High", 0.85f, 4, ShadowMode::Hard, 1024, 60.0f, 320.0f, 1.0f, 4, 8},
        {"Very High", 1.0f, 4, ShadowMode::Soft, 2048, 80.0f, 450.0f, 1.0f, 4, 8},
        {"Ultra", 1.0f, 4, ShadowMode::Soft, 4096, 120.0f, 700.0f, 1.0f, 4, 16},
    };
    return levels;
}

// Starts at row 4, "Very High"; inserting a row before it would shift that default.
int& currentLevel() {
    static int level = 4;
    return level;
}

}  // namespace

int QualitySettings::level() { return currentLevel(); }

// With six rows, 9 is stored as 5 and -1 as 0.
void QualitySettings::setLevel(int level) { currentLevel() = std::clamp(level, 0, count() - 1); }

int QualitySettings::count() { return static_cast<int>(table().size()); }

const std::vector<std::string>& QualitySettings::names() {
    static const std::vector<std::string> list = [] {
        std::vector<std::string> out;
        for (const QualityLevel& q : table()) out.push_back(q.name);
        return out;
    }();
    return list;
}

const QualityLevel& QualitySettings::current() { return at(currentLevel()); }

const QualityLevel& QualitySettings::at(int level) { return table()[std::clamp(level, 0, count() - 1)]; }

}  // namespace host
