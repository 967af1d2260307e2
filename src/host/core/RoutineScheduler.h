#pragma once

#include <vector>

#include "host/core/Clock.h"
#include "host/core/Ref.h"
#include "host/core/Routine.h"

namespace host {

class Behaviour;

// Owns every running routine of a world and resumes each at most once per frame.
// A routine whose owner is gone, or was stopped, is destroyed without being resumed again.
// Predicates, routine bodies and hooks may start and stop routines at any time: the list only
// grows during a pass, and stopped entries are removed once no routine code is on the stack.
class RoutineScheduler final {
public:
    RoutineScheduler() = default;
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;
    ~RoutineScheduler();

    // Runs the routine at once up to its first wait.
    RoutineId start(Behaviour& owner, Routine routine, std::int64_t frame);
    // Stops the routine and every routine it awaits.
    void stop(RoutineId id);
    void stopAll(const Behaviour& owner);
    // Resumes every routine whose wait is over, once each.
    void resumeDue(const Clock& clock);
    int running() const;
    // Started, not ended and not stopped.
    bool isRunning(RoutineId id) const;

    // Used by co_await of a routine: starts child as a part of the routine now running.
    bool awaitChild(Routine::Handle parent, Routine::Handle child);
    // The scheduler whose routine body is on the stack, or null.
    static RoutineScheduler* resuming();

private:
    struct Entry {
        Ref<Behaviour> owner;
        const Behaviour* ownerAddress;
        Routine::Handle handle;
        RoutineId id;
        std::int64_t lastFrame;  // frame it last ran in
        RoutineId parent = 0;    // the routine awaiting this one
        bool stopped = false;
    };
    // Entries stay sorted by id (appended in id order, removed in place).
    Entry* find(RoutineId id);
    const Entry* find(RoutineId id) const;
    bool ownerActive(const Entry& entry) const;
    bool due(const Entry& entry, const Clock& clock) const;
    void runStep(RoutineId id);
    void collect();

    std::vector<Entry> entries_;
    std::vector<Routine::Handle> doomed_;
    RoutineId nextId_ = 1;
    std::int64_t frame_ = 0;  // frame of the current pass or start
    int depth_ = 0;           // > 0 while a routine body or a pass is on the stack
    bool collecting_ = false;
};

}  // namespace host
