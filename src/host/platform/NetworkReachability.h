#pragma once

#include <optional>
#include <string>
#include <vector>

namespace host {

// Whether the device has a network connection, and of which kind. Only the local interfaces are
// looked at; nothing is sent.
class NetworkReachability final {
public:
    enum class Status { NotReachable, ViaCarrier, ViaLocalArea };

    // The forced status if one is set, else probe().
    static Status reachable();
    // Forces the answer of reachable(), for tests; nullopt goes back to probing.
    static void setOverride(std::optional<Status> status);

    // Looks at the interfaces that are up, running, not loopback and hold an IP address.
    static Status probe();
    // The status for those interface names: a local-area interface wins over a carrier one.
    static Status classify(const std::vector<std::string>& interfaceNames);
};

}  // namespace host

// Notes
// - Mobile-data interfaces are recognised by their kernel names (rmnet*, ccmni*, wwan*,
//   pdp*, ppp*); every other interface counts as local area.
