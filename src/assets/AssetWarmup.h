#pragma once

#include <cstddef>
#include <string>
#include <vector>

// Makes the samples of every registered sound and the texels of every registered texture ahead of
// their first use, a few each frame, so that a window run pays for them behind the intro instead
// of on the menu's first frame or at a battle's first shot. With the asset cache on, each is read
// from disk after the first run. Headless runs never need them and never make one.
class AssetWarmup final {
public:
    AssetWarmup();  // takes the list of what the libraries hold now

    // Makes assets until about budget seconds have gone (always at least one); true once all
    // are made.
    bool step(double budget);
    bool done() const { return next_ >= pending_.size(); }

private:
    std::vector<std::string> pending_;  // "sounds/..." and texture names
    std::size_t next_ = 0;
};
