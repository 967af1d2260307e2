#include "host/platform/Trace.h"

namespace host::trace {
namespace {
Sink& sink() {
    static Sink current;
    return current;
}
}  // namespace

void setSink(Sink s) { sink() = std::move(s); }

bool enabled() { return static_cast<bool>(sink()); }

void emit(std::string_view kind, nlohmann::json fields) {
    auto& s = sink();
    if (!s) return;
    try {
        s(kind, fields);
    } catch (...) {
        // A trace that cannot be written never reaches the game.
    }
}

}  // namespace host::trace
