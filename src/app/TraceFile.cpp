#include "app/TraceFile.h"

#include <cerrno>
#include <cmath>
#include <cstring>

#include "app/RunSummary.h"
#include "host/core/World.h"
#include "host/platform/Trace.h"

std::unique_ptr<TraceFile> TraceFile::open(const std::string& path, std::string& error) {
    std::FILE* file = std::fopen(path.c_str(), "w");
    if (!file) {
        error = std::strerror(errno);
        return nullptr;
    }
    std::unique_ptr<TraceFile> trace(new TraceFile(file));
    host::trace::setSink(
        [t = trace.get()](std::string_view kind, const nlohmann::json& fields) { t->write(kind, fields); });
    return trace;
}

TraceFile::~TraceFile() {
    host::trace::setSink({});
    std::fclose(file_);
}

void TraceFile::write(std::string_view kind, const nlohmann::json& fields) {
    nlohmann::ordered_json line;
    const bool inWorld = host::World::hasCurrent();
    line["frame"] = inWorld ? host::World::current().clock().frameCount : 0;
    // s of game time, to 0.1 ms: enough to order events and easier to read than the summed float steps
    line["time"] = inWorld ? std::round(host::World::current().clock().time * 1e4) / 1e4 : 0.0;
    line["kind"] = kind;
    if (fields.is_object()) {
        for (const auto& [key, value] : fields.items()) line[key] = value;
    } else if (!fields.is_null()) {
        line["value"] = fields;
    }
    const std::string text = jsonLine(line) + "\n";
    // A full disk or an I/O error ends the run (GameHost asks): a trace with holes misleads.
    if (std::fwrite(text.data(), 1, text.size(), file_) != text.size() || std::fflush(file_) != 0) {
        if (error_.empty()) error_ = std::strerror(errno);
    }
}
