#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "host/ui/InputEvent.h"

// One recorded frame: the frame time it ran with and the input fed before it.
struct ReplayFrame {
    float dt = 0;  // s
    std::vector<host::InputEvent> events;

    bool operator==(const ReplayFrame&) const = default;
};

// A battle as recorded: what it needs to run again (the setup) and the input frame by frame,
// with the result it had, so a playback can tell whether it came out the same.
struct Replay {
    static constexpr std::uint32_t kFormatVersion = 1;

    std::uint32_t formatVersion = kFormatVersion;
    std::string gameVersion;
    std::uint64_t contentHash = 0;
    std::string cpu;                                   // the CPU kind it ran on ("x86_64")
    nlohmann::json setup = nlohmann::json::object();   // scene, seed, difficulty, tank, screen, ...
    nlohmann::json result = nlohmann::json::object();  // the summary line of the battle, date
    std::vector<ReplayFrame> frames;
};

// The replay file: a magic word, the format version, the header as JSON, the frames packed
// (runs of empty frames, frame times only where they change, whole-number coordinates as
// small integers) and a checksum over all of it, so a truncated or damaged file is told from a
// good one before anything plays.
class ReplayFile final {
public:
    static std::string encode(const Replay& replay);
    // None, with the reason in error, for a file that is not a whole replay of a known format.
    static std::optional<Replay> decode(std::string_view bytes, std::string& error);

    // Atomic: a temporary file renamed over the name, so a full disk leaves no half file.
    static bool write(const std::filesystem::path& file, const Replay& replay, std::string& error);
    static std::optional<Replay> read(const std::filesystem::path& file, std::string& error);

    // A measured frame time to the tenth of a millisecond, which the file keeps in two bytes.
    static float windowFrameTime(float real);

    static constexpr std::uintmax_t kMaxFileBytes = 16u << 20;  // a file beyond is not a replay
    static constexpr std::string_view kExtension = ".tbreplay";
};
