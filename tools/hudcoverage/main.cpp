// hudcoverage WITH.png WITHOUT.png: prints the share of the screen the HUD covers.
#include <fmt/format.h>
#include <CLI/CLI.hpp>

#include "HudCoverage.h"

// Loads both frames, measures the changed share and prints it, writing the map first if one is
// wanted. Each step runs only if the one before gave a value, so error holds the reason of the
// first failure. A failure to load, compare or write returns 2, and a map that cannot be written
// keeps the share from being printed.
int main(int argc, char** argv) {
    CLI::App app{"Share of the screen a HUD covers: pixels changed between a frame and the same frame without the HUD"};
    std::string withHud, without, mapFile;
    int threshold = hudcoverage::kDefaultThreshold;
    app.add_option("with", withHud, "PNG of the frame with the HUD")->required()->check(CLI::ExistingFile);
    app.add_option("without", without, "PNG of the same frame without it")->required()->check(CLI::ExistingFile);
    app.add_option("--threshold", threshold, "a pixel counts when a channel moved by more than this (0-255)")
        ->check(CLI::Range(0, 255));
    app.add_option("--map", mapFile, "also write a PNG with the covered pixels in white");
    CLI11_PARSE(app, argc, argv);

    std::string error;
    const auto a = hudcoverage::loadPng(withHud, error);
    const auto b = a ? hudcoverage::loadPng(without, error) : std::nullopt;
    const auto coverage = b ? hudcoverage::measure(*a, *b, threshold, error) : std::nullopt;
    if (!coverage) {
        fmt::print(stderr, "hudcoverage: {}\n", error);
        return 2;
    }
    // coverage exists only when both pictures loaded, so a and b can be dereferenced here.
    if (!mapFile.empty() && !hudcoverage::savePng(mapFile, hudcoverage::changeMap(*a, *b, threshold))) {
        fmt::print(stderr, "hudcoverage: cannot write {}\n", mapFile);
        return 2;
    }
    // A share of 0.125 prints as 12.5 %.
    fmt::print("{:.1f} % ({} of {} pixels)\n", coverage->share() * 100.0, coverage->changed, coverage->total);
    return 0;
}
