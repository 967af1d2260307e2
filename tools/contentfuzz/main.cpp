// contentfuzz: reads inputs through the content loader and reports anything but a clean load
// or a clean content error.
//   contentfuzz [--content DIR] [--seconds S] [--seed N] PATH...
// PATHs are files or folders of .json files (the corpus). Each input is run as it stands, then,
// for S seconds, mutations of the corpus are run. Exit code 0: nothing found; 1: a finding,
// written to stderr with the input saved beside the working folder as contentfuzz-finding.json.
// Built with -fsanitize=fuzzer, LLVMFuzzerTestOneInput lets libFuzzer drive the same check.
#include <fmt/core.h>
#include <CLI/CLI.hpp>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "ContentFuzz.h"
#include "InputMutator.h"
#include "host/content/ContentRoot.h"
#include "host/platform/LogSetup.h"

namespace fs = std::filesystem;

namespace {

std::string readFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::string> readCorpus(const std::vector<fs::path>& paths) {
    std::vector<std::string> corpus;
    for (const fs::path& p : paths) {
        if (fs::is_directory(p)) {
            std::vector<fs::path> files;
            for (const auto& entry : fs::recursive_directory_iterator(p))
                if (entry.is_regular_file() && entry.path().extension() == ".json") files.push_back(entry.path());
            std::sort(files.begin(), files.end());
            for (const auto& f : files) corpus.push_back(readFile(f));
        } else {
            corpus.push_back(readFile(p));
        }
    }
    return corpus;
}

// Refusals are the normal outcome of a fuzz input: their log lines would drown the findings.
void silenceLog() {
    host::LogSetup::Options options;
    options.console = false;
    host::LogSetup::configure(options);
}

ContentFuzz& fuzzer(const fs::path& content) {
    static ContentFuzz instance(content);
    return instance;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = (silenceLog(), true);
    (void)quiet;
    ContentFuzz& fuzz = fuzzer(host::ContentRoot::path());
    if (!fuzz.run(std::string(reinterpret_cast<const char*>(data), size))) {
        fmt::print(stderr, "contentfuzz: {}\n", fuzz.finding());
        std::abort();
    }
    return 0;
}

#ifndef TB_LIBFUZZER
int main(int argc, char** argv) {
    CLI::App app{"Runs content files and mutations of them through the content loader."};
    std::vector<fs::path> paths;
    fs::path content = host::ContentRoot::path();
    double seconds = 0;
    std::uint64_t seed = 1;
    app.add_option("paths", paths, "Corpus files or folders of .json files")->required()->check(CLI::ExistingPath);
    app.add_option("--content", content, "Content folder the inputs may use templates of")
        ->check(CLI::ExistingDirectory);
    app.add_option("--seconds", seconds, "Time for mutations after the corpus (default: none)");
    app.add_option("--seed", seed, "Seed of the mutations");
    CLI11_PARSE(app, argc, argv);

    silenceLog();
    const std::vector<std::string> corpus = readCorpus(paths);
    if (corpus.empty()) {
        fmt::print(stderr, "contentfuzz: no inputs\n");
        return 1;
    }
    ContentFuzz& fuzz = fuzzer(content);
    auto report = [&](const std::string& input) {
        fmt::print(stderr, "contentfuzz: {}\n", fuzz.finding());
        std::ofstream("contentfuzz-finding.json", std::ios::binary) << input;
        return 1;
    };
    for (const std::string& input : corpus)
        if (!fuzz.run(input)) return report(input);
    InputMutator mutator(seed);
    std::size_t runs = corpus.size();
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    for (std::size_t i = 0; std::chrono::steady_clock::now() < end; ++i, ++runs) {
        const std::string input = mutator.mutate(corpus[i % corpus.size()], corpus);
        if (!fuzz.run(input)) return report(input);
    }
    fmt::print("contentfuzz: {} inputs, {} loads accepted, {} refused with a content error, nothing found\n", runs,
               fuzz.accepted(), fuzz.refused());
    return 0;
}
#endif
