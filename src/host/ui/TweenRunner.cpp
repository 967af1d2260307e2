/*
 * Owns the running tweens and builds, for each kind of value, a pair of closures that read the
 * start and write the blend. Every starter goes through add, which keeps tweens_ and targets_ in
 * step by index. step advances the tweens first and removes ended ones afterwards, so ended tweens
 * can stay in the list for a while and lookups have to check isActive.
 */
#include "host/ui/TweenRunner.h"

#include <cmath>
#include <memory>

#include "host/core/World.h"
#include "host/ui/Graphic.h"
#include "host/ui/RectTransform.h"

namespace host {

namespace {

template <class V>
V blend(const V& from, const V& goal, float t, bool snap) {
    V v = from + (goal - from) * t;
    return snap ? glm::round(v) : v;
}

// A tween between a start read from the target and a goal: get reads, set writes.
template <class V, class Get, class Set>
std::pair<Tween::Begin, Tween::Apply> between(V goal, Get get, Set set) {
    // Both closures share this start value: one fills it when the tween starts and the other reads
    // it at each step, so it lives on the heap for as long as either exists.
    auto from = std::make_shared<V>();
    return {[from, get] { *from = get(); },
            [from, goal, set](float t, bool snap) { set(blend(*from, goal, t, snap)); }};
}

}  // namespace

Tween& TweenRunner::add(Object& target, float duration, Tween::Begin begin, Tween::Apply apply) {
    // Each tween has its own allocation, so the returned reference survives growth of the vector.
    // Ids start at 1, which leaves 0 unused.
    tweens_.push_back(
        std::make_unique<Tween>(++lastId_, Ref<Object>(target), duration, std::move(begin), std::move(apply)));
    targets_.push_back(&target);
    return *tweens_.back();
}

// The closures hold a plain reference to the transform. Tween checks its target before calling
// them, which is why the same object must be passed to add.
Tween& TweenRunner::move(Transform& t, Vec3 goal, float duration) {
    auto [b, a] = between(
        goal, [&t] { return t.position(); }, [&t](Vec3 v) { t.setPosition(v); });
    return add(t, duration, b, a);
}

Tween& TweenRunner::moveLocal(Transform& t, Vec3 goal, float duration) {
    auto [b, a] = between(
        goal, [&t] { return t.localPosition(); }, [&t](Vec3 v) { t.setLocalPosition(v); });
    return add(t, duration, b, a);
}

Tween& TweenRunner::anchoredPosition(RectTransform& r, Vec2 goal, float duration) {
    auto [b, a] = between(
        goal, [&r] { return r.anchoredPosition; }, [&r](Vec2 v) { r.anchoredPosition = v; });
    return add(r, duration, b, a);
}

Tween& TweenRunner::colour(Graphic& g, Color goal, float duration) {
    // Colours never snap: whole numbers would be black or white.
    auto from = std::make_shared<Color>();
    return add(
        g, duration, [from, &g] { *from = g.color; },
        [from, goal, &g](float t, bool) { g.color = *from + (goal - *from) * t; });
}

Tween& TweenRunner::scale(Transform& t, Vec3 goal, float duration) {
    auto [b, a] = between(
        goal, [&t] { return t.localScale(); }, [&t](Vec3 v) { t.setLocalScale(v); });
    return add(t, duration, b, a);
}

// The start is given by the caller, so the begin step is empty. owner is never read or written; it
// only limits the tween's life and lets killAll find it.
Tween& TweenRunner::value(Object& owner, float from, float goal, float duration, std::function<void(float)> setter) {
    return add(
        owner, duration, [] {},
        [from, goal, setter = std::move(setter)](float t, bool snap) {
            float v = from + (goal - from) * t;
            setter(snap ? std::round(v) : v);
        });
}

Tween* TweenRunner::find(TweenId id) const {
    for (const auto& t : tweens_) {
        if (t->id() == id && t->isActive()) return t.get();
    }
    return nullptr;
}

bool TweenRunner::isActive(TweenId id) const { return find(id) != nullptr; }

bool TweenRunner::kill(TweenId id, bool complete) {
    Tween* t = find(id);
    if (!t) return false;
    t->kill(complete);
    return true;
}

int TweenRunner::killAll(const Object& target, bool complete) {
    int killed = 0;
    // An index is used because a completion callback may add tweens, which can move the vector's
    // storage and would invalidate iterators.
    for (std::size_t i = 0; i < tweens_.size(); ++i) {
        if (targets_[i] == &target && tweens_[i]->isActive()) {
            tweens_[i]->kill(complete);
            ++killed;
        }
    }
    return killed;
}

int TweenRunner::activeCount() const {
    int n = 0;
    for (const auto& t : tweens_) n += t->isActive();
    return n;
}

void TweenRunner::step(float gameSeconds, float realSeconds) {
    // Tweens started by completion callbacks wait for the next step.
    std::size_t count = tweens_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Tween& t = *tweens_[i];
        // A callback in here may grow tweens_, but t refers to the tween itself and not to its
        // slot, so it stays valid.
        t.advance(t.unscaledTime() ? realSeconds : gameSeconds);
    }
    // Closes the gaps while keeping order: if the second of three has ended, the third moves to
    // index 1 and both lists shrink to 2. targets_ must move along, or killAll would match the
    // wrong tweens. Where kept equals i, the unique_ptr is moved onto itself and keeps its tween.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < tweens_.size(); ++i) {
        if (!tweens_[i]->isActive()) continue;
        tweens_[kept] = std::move(tweens_[i]);
        targets_[kept] = targets_[i];
        ++kept;
    }
    tweens_.resize(kept);
    targets_.resize(kept);
}

void TweenRunner::OnAfterUpdate() {
    const Clock& c = world_.clock();
    step(c.deltaTime, c.unscaledDeltaTime);
}

}  // namespace host
