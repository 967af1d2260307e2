#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

// Reads one input through the content loader in every role a file can have: as a scene, as a
// template (read alone and used by a scene) and as the game's settings data asset. The loader
// may refuse the input with a content error; anything else (an escaping exception, a crash, a
// sanitizer report, an error line that is not one short printable line) is a finding.
class ContentFuzz final {
public:
    // Copies the content folder into a scratch folder, where the inputs are written.
    explicit ContentFuzz(const std::filesystem::path& content);
    ~ContentFuzz();
    ContentFuzz(const ContentFuzz&) = delete;
    ContentFuzz& operator=(const ContentFuzz&) = delete;

    // False (with the reason in finding()) when the loader misbehaved on input.
    bool run(const std::string& input);
    const std::string& finding() const { return finding_; }
    std::size_t accepted() const { return accepted_; }  // loads that succeeded, over all runs
    std::size_t refused() const { return refused_; }    // loads refused with a content error

private:
    bool load(const char* role, bool (*attempt)(std::string& error));

    std::filesystem::path root_;
    std::string finding_;
    std::size_t accepted_ = 0;
    std::size_t refused_ = 0;
};
