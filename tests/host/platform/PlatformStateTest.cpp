/*
 * Exercises three small pieces of platform state: network status worked out from interface names,
 * pointer flags with a change callback, and a quit flag. The network override and the quit flag
 * outlive a single test, so the tests that set them also clear them; the pointer is a local
 * object.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "host/platform/NetworkReachability.h"
#include "host/platform/PointerState.h"
#include "host/platform/QuitRequest.h"

namespace host {
namespace {

using Status = NetworkReachability::Status;

TEST(NetworkReachability, ClassifiesInterfacesPreferringLocalArea) {
    // Mixed lists appear in both orders to show that local area wins by kind and not by position.
    const struct {
        std::vector<std::string> names;
        Status expected;
    } cases[] = {
        {{}, Status::NotReachable},
        {{"eth0"}, Status::ViaLocalArea},
        {{"wlan0"}, Status::ViaLocalArea},
        {{"rmnet_data0"}, Status::ViaCarrier},
        {{"ccmni1", "wwan0"}, Status::ViaCarrier},
        {{"rmnet0", "wlan0"}, Status::ViaLocalArea},
        {{"wlan0", "rmnet0"}, Status::ViaLocalArea},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.names.empty() ? "none" : c.names.front());
        EXPECT_EQ(NetworkReachability::classify(c.names), c.expected);
    }
}

TEST(NetworkReachability, AnOverrideWinsUntilCleared) {
    // The probe result depends on the machine, so it is taken first and compared once the override
    // is gone.
    const Status probed = NetworkReachability::probe();
    NetworkReachability::setOverride(Status::NotReachable);
    EXPECT_EQ(NetworkReachability::reachable(), Status::NotReachable);
    NetworkReachability::setOverride(Status::ViaCarrier);
    EXPECT_EQ(NetworkReachability::reachable(), Status::ViaCarrier);
    NetworkReachability::setOverride(std::nullopt);
    EXPECT_EQ(NetworkReachability::reachable(), probed);
}

TEST(PointerState, CallsBackOnlyWhenAFlagChanges) {
    PointerState pointer;
    std::vector<std::pair<bool, PointerState::LockMode>> seen;
    pointer.setChangeCallback([&](const PointerState& p) { seen.emplace_back(p.visible(), p.lockMode()); });
    EXPECT_TRUE(pointer.visible());
    EXPECT_EQ(pointer.lockMode(), PointerState::LockMode::Unlocked);
    // These repeat the initial values and must not call back.
    pointer.setVisible(true);
    pointer.setLockMode(PointerState::LockMode::Unlocked);
    EXPECT_TRUE(seen.empty());
    pointer.setVisible(false);
    pointer.setLockMode(PointerState::LockMode::Locked);
    pointer.setLockMode(PointerState::LockMode::Locked);
    ASSERT_EQ(seen.size(), 2u);
    // The callback runs inside each setter, so the first record still has the old lock mode.
    EXPECT_EQ(seen[0], std::make_pair(false, PointerState::LockMode::Unlocked));
    EXPECT_EQ(seen[1], std::make_pair(false, PointerState::LockMode::Locked));
}

TEST(QuitRequest, StaysRequestedUntilCleared) {
    QuitRequest::clear();
    EXPECT_FALSE(QuitRequest::quitRequested());
    QuitRequest::requestQuit();
    // Two requests followed by one clear leave nothing pending: a flag, not a count.
    QuitRequest::requestQuit();
    EXPECT_TRUE(QuitRequest::quitRequested());
    QuitRequest::clear();
    EXPECT_FALSE(QuitRequest::quitRequested());
}

}  // namespace
}  // namespace host
