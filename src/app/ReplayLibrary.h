#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "app/ReplayFile.h"

// The replays the player's battles leave in the data folder (replays/): the newest kKept stay,
// older ones are removed. Saving never stops the game: a full disk or an unwritable folder
// costs that replay only, with one warning a run.
class ReplayLibrary final {
public:
    static constexpr std::size_t kKept = 20;

    explicit ReplayLibrary(std::filesystem::path folder);
    // The data folder's replays/.
    static ReplayLibrary inDataFolder();

    // The file written, or empty when it could not be.
    std::filesystem::path save(Replay replay);
    // The replay files, newest first.
    std::vector<std::filesystem::path> files() const;
    const std::filesystem::path& folder() const { return folder_; }

private:
    void prune() const;

    std::filesystem::path folder_;
};
