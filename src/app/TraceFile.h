#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

// The run trace written to a file (--trace): one JSON line per event, starting with the frame
// and game time it happened at, then its kind and the fields its emitter gave:
//   {"frame":42,"time":0.7,"kind":"sound","clip":"sounds/shot_cannon","source":"Canvas/FireButton"}
// While it exists it is host::trace's sink; each line is flushed, so a crashed run keeps its
// trace up to the crash.
class TraceFile final {
public:
    // Null, with the reason in error, when the file cannot be created.
    static std::unique_ptr<TraceFile> open(const std::string& path, std::string& error);
    ~TraceFile();
    TraceFile(const TraceFile&) = delete;
    TraceFile& operator=(const TraceFile&) = delete;

    void write(std::string_view kind, const nlohmann::json& fields);
    // Why the last lines could not be written (a full disk, an I/O error); empty while all went well.
    const std::string& error() const { return error_; }

private:
    explicit TraceFile(std::FILE* file) : file_(file) {}

    std::FILE* file_;
    std::string error_;
};
