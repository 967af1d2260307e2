#pragma once

#include <cstdint>
#include <string_view>

// The game's version as replays and saved files name it.
inline constexpr std::string_view kGameVersion = "1.1.0";

// The kind of CPU this build runs on: floating-point results, and so replays, are exact only
// on the same kind.
#if defined(__aarch64__)
inline constexpr std::string_view kCpuKind = "aarch64";
#elif defined(__x86_64__)
inline constexpr std::string_view kCpuKind = "x86_64";
#else
inline constexpr std::string_view kCpuKind = "other";
#endif

// A hash of every file of the content folder (names and bytes), computed once a run: a replay
// plays only on the content it was recorded with.
std::uint64_t contentHash();
