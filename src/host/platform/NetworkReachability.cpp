/*
 * Reports reachability from a forced status if one is set, and otherwise from the kernel's
 * interface list: probe() gathers the names of usable interfaces and classify() reduces them to
 * one status. The override is a single atomic, so setting and reading it needs no lock.
 */
#include "host/platform/NetworkReachability.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

#include <atomic>
#include <string_view>

namespace host {

namespace {

// Lies outside the enum's values 0 to 2, so one int can hold either a status or none.
constexpr int kNoOverride = -1;
std::atomic<int> forced{kNoOverride};

bool isCarrier(std::string_view name) {
    for (std::string_view prefix : {"rmnet", "ccmni", "wwan", "pdp", "ppp"})
        if (name.substr(0, prefix.size()) == prefix) return true;
    return false;
}

}  // namespace

NetworkReachability::Status NetworkReachability::reachable() {
    const int f = forced.load();
    return f == kNoOverride ? probe() : static_cast<Status>(f);
}

void NetworkReachability::setOverride(std::optional<Status> status) {
    forced.store(status ? static_cast<int>(*status) : kNoOverride);
}

NetworkReachability::Status NetworkReachability::probe() {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return Status::NotReachable;
    std::vector<std::string> names;
    for (const ifaddrs* a = list; a; a = a->ifa_next) {
        // An interface without an address has a null ifa_addr, which must be skipped before
        // sa_family is read.
        if (!a->ifa_addr || !a->ifa_name) continue;
        const int family = a->ifa_addr->sa_family;
        const unsigned flags = a->ifa_flags;
        if ((family == AF_INET || family == AF_INET6) && (flags & IFF_UP) && (flags & IFF_RUNNING) &&
            !(flags & IFF_LOOPBACK))
            names.emplace_back(a->ifa_name);
    }
    freeifaddrs(list);
    return classify(names);
}

NetworkReachability::Status NetworkReachability::classify(const std::vector<std::string>& interfaceNames) {
    Status status = Status::NotReachable;
    for (const std::string& name : interfaceNames) {
        // One such name decides: rmnet0 with wlan0 gives ViaLocalArea, rmnet0 alone ViaCarrier, no
        // names NotReachable.
        if (!isCarrier(name)) return Status::ViaLocalArea;
        status = Status::ViaCarrier;
    }
    return status;
}

}  // namespace host
