#include "host/core/RoutineScheduler.h"

#include <algorithm>

#include "host/core/Behaviour.h"
#include "host/core/Log.h"
#include "host/core/World.h"

namespace host {

namespace {
RoutineScheduler* gResuming = nullptr;
}  // namespace

void Routine::promise_type::unhandled_exception() { log::error("a routine ended with an exception"); }

namespace detail {
double gameClockNow() { return World::current().clock().time; }
double realClockNow() { return World::current().clock().unscaledTime; }

bool awaitRoutine(Routine::Handle parent, Routine::Handle child) {
    if (RoutineScheduler* scheduler = RoutineScheduler::resuming()) return scheduler->awaitChild(parent, child);
    log::error("a routine was awaited outside a running routine; it does not run");
    child.destroy();
    return false;
}
}  // namespace detail

RoutineScheduler::~RoutineScheduler() {
    for (Entry& e : entries_) {
        if (e.handle) e.handle.destroy();
    }
    for (Routine::Handle h : doomed_) h.destroy();
}

RoutineScheduler* RoutineScheduler::resuming() { return gResuming; }

RoutineScheduler::Entry* RoutineScheduler::find(RoutineId id) {
    auto it =
        std::lower_bound(entries_.begin(), entries_.end(), id, [](const Entry& e, RoutineId v) { return e.id < v; });
    return it != entries_.end() && it->id == id ? &*it : nullptr;
}

const RoutineScheduler::Entry* RoutineScheduler::find(RoutineId id) const {
    return const_cast<RoutineScheduler*>(this)->find(id);
}

RoutineId RoutineScheduler::start(Behaviour& owner, Routine routine, std::int64_t frame) {
    Routine::Handle h = routine.release();
    if (!h) return 0;
    const RoutineId id = nextId_++;
    frame_ = std::max(frame_, frame);
    entries_.push_back(Entry{Ref<Behaviour>(owner), &owner, h, id, frame});
    runStep(id);
    collect();
    return id;
}

bool RoutineScheduler::awaitChild(Routine::Handle parent, Routine::Handle child) {
    Entry* p = nullptr;
    for (Entry& e : entries_) {
        if (e.handle == parent) p = &e;
    }
    if (!p) {
        log::error("an awaited routine has no running caller; it does not run");
        child.destroy();
        return false;
    }
    const RoutineId parentId = p->id;
    const RoutineId id = nextId_++;
    entries_.push_back(Entry{p->owner, p->ownerAddress, child, id, p->lastFrame, parentId});
    runStep(id);
    if (!isRunning(id)) return false;  // ended (or was stopped) in its first step: go straight on
    parent.promise().wait = RoutineWait{RoutineWait::Kind::Routine, 0, {}, id};
    return true;
}

void RoutineScheduler::stop(RoutineId id) {
    if (Entry* e = find(id)) e->stopped = true;
    // Awaited routines end with their callers; children always follow their parents in the list.
    for (Entry& e : entries_) {
        if (e.parent && !e.stopped) {
            const Entry* p = find(e.parent);
            if (!p || p->stopped) e.stopped = true;
        }
    }
    collect();
}

void RoutineScheduler::stopAll(const Behaviour& owner) {
    for (Entry& e : entries_) {
        if (e.ownerAddress == &owner) e.stopped = true;
    }
    collect();
}

bool RoutineScheduler::ownerActive(const Entry& e) const {
    const Behaviour* owner = e.owner.get();
    return owner && owner->sceneObject() && owner->sceneObject()->activeInHierarchy();
}

bool RoutineScheduler::due(const Entry& e, const Clock& clock) const {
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
        case RoutineWait::Kind::Routine:
            // Resumed by the awaited routine when it ends; this catches one stopped from outside.
            return !isRunning(w.routine);
    }
    return true;
}

void RoutineScheduler::runStep(RoutineId id) {
    const Entry* e = find(id);
    if (!e) return;
    Routine::Handle h = e->handle;
    RoutineScheduler* outer = std::exchange(gResuming, this);
    ++depth_;
    h.resume();
    --depth_;
    gResuming = outer;
    if (!h.done()) return;
    // Entries only grow while routine code runs, so the entry is found again by id.
    Entry* done = find(id);
    done->stopped = true;
    Entry* parent = done->parent ? find(done->parent) : nullptr;
    if (!parent || parent->stopped || !ownerActive(*parent)) return;
    const RoutineWait& w = parent->handle.promise().wait;
    if (w.kind != RoutineWait::Kind::Routine || w.routine != id) return;
    parent->lastFrame = frame_;
    runStep(parent->id);
}

void RoutineScheduler::resumeDue(const Clock& clock) {
    frame_ = clock.frameCount;
    ++depth_;  // keeps the list in place for the pass: indices stay valid, removal waits
    // Routines started during this pass carry this frame's number and wait for the next one.
    const size_t count = entries_.size();
    for (size_t i = 0; i < count; ++i) {
        if (entries_[i].stopped || entries_[i].lastFrame >= frame_) continue;
        if (!ownerActive(entries_[i])) {
            entries_[i].stopped = true;
            continue;
        }
        const RoutineId id = entries_[i].id;
        if (!due(entries_[i], clock)) continue;
        // The predicate may have started (appended) or stopped routines, this one included.
        if (entries_[i].stopped || entries_[i].lastFrame >= frame_) continue;
        entries_[i].lastFrame = frame_;
        runStep(id);
    }
    --depth_;
    collect();
}

void RoutineScheduler::collect() {
    if (depth_ > 0 || collecting_) return;  // never destroy a frame while routine code is on the stack
    collecting_ = true;
    auto it = std::remove_if(entries_.begin(), entries_.end(), [this](Entry& e) {
        if (!e.stopped) return false;
        doomed_.push_back(e.handle);
        return true;
    });
    entries_.erase(it, entries_.end());
    // Destroying a frame runs its locals' destructors, which may start or stop routines.
    while (!doomed_.empty()) {
        Routine::Handle h = doomed_.back();
        doomed_.pop_back();
        h.destroy();
    }
    collecting_ = false;
}

int RoutineScheduler::running() const {
    return static_cast<int>(std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.stopped; }));
}

bool RoutineScheduler::isRunning(RoutineId id) const {
    const Entry* e = find(id);
    return e && !e->stopped;
}

}  // namespace host
