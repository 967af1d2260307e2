#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <string_view>

// Run trace: one JSON line per notable event (shots, hits, spawns, page changes, sounds, ...),
// for scripted end-to-end checks, balancing runs and bug reports. Off unless the app opens a
// sink; emitting while off costs one branch, so game code may call it freely.
namespace host::trace {

// Receives every event with its kind; the app's sink adds frame and game time and writes it.
using Sink = std::function<void(std::string_view kind, const nlohmann::json& fields)>;

void setSink(Sink sink);  // an empty sink turns tracing off
bool enabled();
void emit(std::string_view kind, nlohmann::json fields = nlohmann::json::object());

}  // namespace host::trace
