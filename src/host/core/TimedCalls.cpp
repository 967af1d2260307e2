/*
 * Keeps a flat list of named calls and runs those whose game time has come. Cancelling only flags
 * an entry, and runDue erases flagged entries after its loop, so a called method can add or cancel
 * calls without shifting the indices being walked. Entries are matched by the target's address,
 * while the Ref is asked for the object to call.
 */
#include "host/core/TimedCalls.h"

#include <algorithm>

#include "host/core/Behaviour.h"
#include "host/core/Log.h"

namespace host {

void TimedCalls::add(Behaviour& target, std::string_view method, double due, float period, bool repeating) {
    calls_.push_back(Call{Ref<Behaviour>(target), &target, std::string(method), due, period, repeating});
}

void TimedCalls::cancel(const Behaviour& target, std::string_view method) {
    for (Call& c : calls_) {
        if (c.address == &target && c.method == method) c.cancelled = true;
    }
}

void TimedCalls::cancelAll(const Behaviour& target) {
    for (Call& c : calls_) {
        if (c.address == &target) c.cancelled = true;
    }
}

bool TimedCalls::pending(const Behaviour& target, std::string_view method) const {
    return std::any_of(calls_.begin(), calls_.end(), [&](const Call& c) {
        return !c.cancelled && c.address == &target && c.method == method && c.target;
    });
}

void TimedCalls::runDue(const Clock& clock) {
    // Calls added while this pass runs lie past count and wait for the next runDue.
    const size_t count = calls_.size();
    for (size_t i = 0; i < count && i < calls_.size(); ++i) {
        if (calls_[i].cancelled) continue;
        Behaviour* target = calls_[i].target.get();
        if (!target) {
            calls_[i].cancelled = true;
            continue;
        }
        if (clock.time + Clock::kDeadlineSlack < calls_[i].due) continue;
        if (calls_[i].repeating) {
            // At most one call per frame, however long the frame was.
            const double period = std::max(calls_[i].period, 1e-4f);
            // With due 1.0, period 0.5 and time 3.2, the next due is just past 3.2 and not 1.5, so
            // repeats missed in a long frame are not replayed one by one.
            calls_[i].due = std::max(calls_[i].due + period, clock.time + 1e-9);
        } else {
            // Flagged before the call, so pending() is already false inside the method and it can
            // add itself again.
            calls_[i].cancelled = true;
        }
        const std::string method = calls_[i].method;  // the call may add entries
        if (const auto* fn = target->methods().find(method)) {
            (*fn)(*target);
        } else {
            log::warning("timed call '{}' has no such method on '{}'", method, target->name());
        }
    }
    calls_.erase(std::remove_if(calls_.begin(), calls_.end(), [](const Call& c) { return c.cancelled; }), calls_.end());
}

}  // namespace host
