#include "host/core/RoutineScheduler.h"

#include <algorithm>

#include "host/core/Behaviour.h"
#include "host/core/Log.h"
#include "host/core/World.h"

namespace host {

void Routine::promise_type::unhandled_exception() { log::error("a routine ended with an exception"); }

namespace detail {
double gameClockNow() { return World::current().clock().time; }
double realClockNow() { return World::current().clock().unscaledTime; }
}  // namespace detail

RoutineScheduler::~RoutineScheduler() {
    for (Entry& e : entries_) {
        if (e.handle) e.handle.destroy();
    }
}

RoutineId RoutineScheduler::start(Behaviour& owner, Routine routine, std::int64_t frame) {
    Routine::Handle h = routine.release();
    if (!h) return 0;
    const RoutineId id = nextId_++;
    entries_.push_back(Entry{Ref<Behaviour>(owner), &owner, h, id, frame});
    // entries_ may grow while the body runs, so address the entry by id afterwards.
    runStep(entries_.back());
    collect();
    return id;
}

void RoutineScheduler::stop(RoutineId id) {
    for (Entry& e : entries_) {
        if (e.id == id) e.stopped = true;
    }
    collect();
}

void RoutineScheduler::stopAll(const Behaviour& owner) {
    for (Entry& e : entries_) {
        if (e.ownerAddress == &owner) e.stopped = true;
    }
    collect();
}

bool RoutineScheduler::due(const Entry& e, const Clock& clock) const {
    if (e.lastFrame >= clock.frameCount) return false;
    const RoutineWait& w = e.handle.promise().wait;
    switch (w.kind) {
        case RoutineWait::Kind::NextFrame:
            return true;
        case RoutineWait::Kind::GameSeconds:
            return clock.time + Clock::kDeadlineSlack >= w.until;
        case RoutineWait::Kind::RealSeconds:
            return clock.unscaledTime + Clock::kDeadlineSlack >= w.until;
        case RoutineWait::Kind::Until:
            return !w.predicate || w.predicate();
        case RoutineWait::Kind::While:
            return !w.predicate || !w.predicate();
    }
    return true;
}

void RoutineScheduler::runStep(Entry& entry) {
    Routine::Handle h = entry.handle;
    ++depth_;
    h.resume();
    --depth_;
    // The entry reference may be stale now: find it again by id.
    for (Entry& e : entries_) {
        if (e.handle == h && h.done()) e.stopped = true;
    }
}

void RoutineScheduler::resumeDue(const Clock& clock) {
    // Routines started during this pass carry this frame's number and wait for the next one.
    const size_t count = entries_.size();
    for (size_t i = 0; i < count && i < entries_.size(); ++i) {
        Entry& e = entries_[i];
        if (e.stopped) continue;
        Behaviour* owner = e.owner.get();
        if (!owner || !owner->sceneObject() || !owner->sceneObject()->activeInHierarchy()) {
            e.stopped = true;
            continue;
        }
        if (!due(e, clock)) continue;
        e.lastFrame = clock.frameCount;
        runStep(entries_[i]);
    }
    collect();
}

void RoutineScheduler::collect() {
    if (depth_ > 0) return;  // never destroy a frame while a routine body is on the stack
    auto it = std::remove_if(entries_.begin(), entries_.end(), [](Entry& e) {
        if (!e.stopped) return false;
        e.handle.destroy();
        return true;
    });
    entries_.erase(it, entries_.end());
}

int RoutineScheduler::running() const {
    return static_cast<int>(std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.stopped; }));
}

}  // namespace host
