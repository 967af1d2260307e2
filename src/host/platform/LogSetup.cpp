/*
 * Sets up the process logger and lets its destinations change while it is in use. A message passes
 * the logger's level first, then goes to both fan-outs, where each output applies its own level.
 * The logger is created on first need, by configure or by a capture, and one mutex guards setup
 * and changes to the sinks.
 */
#include "host/platform/LogSetup.h"

#include <spdlog/sinks/dist_sink.h>
#include <spdlog/sinks/rotating_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <mutex>
#include <string>
#include <system_error>
#include <vector>

#include "host/core/Log.h"
#include "host/platform/UserPaths.h"

namespace host {

namespace {

constexpr const char* kPattern = "[%Y-%m-%d %H:%M:%S.%e] [%l] %v";

// The one logger of the process: its sinks are two fan-outs, outputs (replaced by configure)
// and captures (added and removed by tests).
struct Hub {
    std::mutex mutex;
    std::shared_ptr<spdlog::sinks::dist_sink_mt> outputs;
    std::shared_ptr<spdlog::sinks::dist_sink_mt> captures;
    std::shared_ptr<spdlog::logger> logger;
};

// Built on first use, so logging can be set up during static initialisation of another source.
Hub& hub() {
    static Hub h;
    return h;
}

std::shared_ptr<spdlog::sinks::sink> consoleSink(spdlog::level::level_enum level) {
    auto sink = std::make_shared<spdlog::sinks::stderr_color_sink_mt>();
    sink->set_pattern(kPattern);
    sink->set_level(level);
    return sink;
}

// Caller holds hub().mutex.
void installLocked(Hub& h) {
    // Runs once; these defaults hold until configure replaces the outputs.
    if (!h.logger) {
        h.outputs = std::make_shared<spdlog::sinks::dist_sink_mt>();
        h.outputs->add_sink(consoleSink(spdlog::level::info));
        h.captures = std::make_shared<spdlog::sinks::dist_sink_mt>();
        h.logger = std::make_shared<spdlog::logger>("tankbattle", spdlog::sinks_init_list{h.outputs, h.captures});
        h.logger->set_level(spdlog::level::info);
        h.logger->flush_on(spdlog::level::info);
    }
    // Checked on each call, so our logger becomes the default again if another was installed
    // meanwhile.
    if (spdlog::default_logger_raw() != h.logger.get()) spdlog::set_default_logger(h.logger);
}

}  // namespace

LogSetup::Options LogSetup::appOptions() {
    Options o;
    o.file = UserPaths::logFile();
    return o;
}

LogSetup::Options LogSetup::quietOptions() {
    Options o;
    o.consoleLevel = spdlog::level::warn;
    return o;
}

// New sinks are prepared before the lock is taken, so slow file work does not hold up other
// callers.
void LogSetup::configure(const Options& options) {
    std::vector<std::shared_ptr<spdlog::sinks::sink>> sinks;
    if (options.console) sinks.push_back(consoleSink(options.consoleLevel));
    std::string fileError;
    if (!options.file.empty()) {
        try {
            std::error_code ec;
            // The error is ignored: a bare file name has an empty parent, and a folder that is
            // really missing makes the sink constructor throw below.
            std::filesystem::create_directories(options.file.parent_path(), ec);
            // A file count of 0 is raised to 1.
            auto file = std::make_shared<spdlog::sinks::rotating_file_sink_mt>(
                options.file.string(), options.maxFileBytes, options.maxFiles > 0 ? options.maxFiles : 1);
            file->set_pattern(kPattern);
            sinks.push_back(std::move(file));
        } catch (const std::exception& e) {
            fileError = e.what();
        }
    }
    {
        Hub& h = hub();
        std::lock_guard lock(h.mutex);
        installLocked(h);
        // Only the outputs are swapped, so captures survive a reconfiguration.
        h.outputs->set_sinks(std::move(sinks));
        // This level limits every sink: with info here and warn on the console, an info message
        // reaches the file and captures but not the console.
        h.logger->set_level(options.level);
        h.logger->flush_on(options.level);
    }
    // Reported only now, so that the warning goes through the newly installed sinks.
    if (!fileError.empty())
        log::warning("log file {} could not be opened ({}); logging to the console only", options.file.string(),
                     fileError);
}

void LogSetup::addCapture(const std::shared_ptr<spdlog::sinks::sink>& sink) {
    Hub& h = hub();
    std::lock_guard lock(h.mutex);
    // Lets a capture work even if configure was never called.
    installLocked(h);
    h.captures->add_sink(sink);
}

void LogSetup::removeCapture(const std::shared_ptr<spdlog::sinks::sink>& sink) {
    Hub& h = hub();
    std::lock_guard lock(h.mutex);
    // Null when nothing has installed the logger yet; there is then nothing to remove.
    if (h.captures) h.captures->remove_sink(sink);
}

}  // namespace host
