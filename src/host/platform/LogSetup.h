#pragma once

#include <spdlog/common.h>
#include <spdlog/sinks/sink.h>

#include <cstddef>
#include <filesystem>
#include <memory>

namespace host {

// Configures the process's default spdlog logger, which host::log writes through. Outputs
// (console, rotating file) can be replaced at any time; capture sinks stay attached across
// reconfiguration.
class LogSetup final {
public:
    struct Options {
        spdlog::level::level_enum level = spdlog::level::info;         // lowest level logged at all
        bool console = true;                                           // coloured lines on stderr
        spdlog::level::level_enum consoleLevel = spdlog::level::info;  // lowest level shown there
        std::filesystem::path file;                                    // empty: no log file
        std::size_t maxFileBytes = 1024 * 1024;                        // bytes before the file rotates
        std::size_t maxFiles = 3;                                      // rotated files kept, >= 1
    };

    // Console and a rotating file at UserPaths::logFile().
    static Options appOptions();
    // Console for warnings and errors only, no file; every line still reaches captures.
    static Options quietOptions();

    // Replaces the outputs. A log file that cannot be opened is reported with one warning and
    // the run goes on without it.
    static void configure(const Options& options);

    // Attaches/detaches a sink that sees every logged line whatever the outputs are. Installs
    // the logger with a plain console first if configure() was never called.
    static void addCapture(const std::shared_ptr<spdlog::sinks::sink>& sink);
    static void removeCapture(const std::shared_ptr<spdlog::sinks::sink>& sink);
};

}  // namespace host

// Notes
// - The console is stderr: stdout belongs to the headless summary line.
// - Every line is flushed to the file as it is written, so a crash keeps the lines before it.
