#pragma once

#include <vector>

#include "host/core/Clock.h"
#include "host/core/Ref.h"
#include "host/core/Routine.h"

namespace host {

class Behaviour;

// Owns every running routine of a world and resumes each at most once per frame.
// A routine whose owner is gone, or was stopped, is destroyed without being resumed again.
class RoutineScheduler final {
public:
    RoutineScheduler() = default;
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;
    ~RoutineScheduler();

    // Runs the routine at once up to its first wait.
    RoutineId start(Behaviour& owner, Routine routine, std::int64_t frame);
    void stop(RoutineId id);
    void stopAll(const Behaviour& owner);
    // Resumes every routine whose wait is over, once each.
    void resumeDue(const Clock& clock);
    int running() const;

private:
    struct Entry {
        Ref<Behaviour> owner;
        const Behaviour* ownerAddress;
        Routine::Handle handle;
        RoutineId id;
        std::int64_t lastFrame;  // frame it last ran in
        bool stopped = false;
    };
    bool due(const Entry& entry, const Clock& clock) const;
    void runStep(Entry& entry);
    void collect();

    std::vector<Entry> entries_;
    RoutineId nextId_ = 1;
    int depth_ = 0;  // > 0 while a routine body runs
};

}  // namespace host
