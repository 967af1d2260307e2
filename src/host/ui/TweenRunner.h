#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "host/core/Math.h"
#include "host/core/Service.h"
#include "host/ui/Tween.h"

namespace host {

class Graphic;
class Object;
class RectTransform;
class Transform;
class World;

// Runs tweens once per frame after the updates, in game time (or real time for tweens set so).
// Starting a tween on a value another tween already drives leaves both running; kill the old
// one first when it should stop.
class TweenRunner final : public Service {
public:
    explicit TweenRunner(World& world) : world_(world) {}

    // World position.
    Tween& move(Transform& transform, Vec3 goal, float duration);
    Tween& moveLocal(Transform& transform, Vec3 goal, float duration);
    Tween& anchoredPosition(RectTransform& rect, Vec2 goal, float duration);
    Tween& colour(Graphic& graphic, Color goal, float duration);
    // Local scale.
    Tween& scale(Transform& transform, Vec3 goal, float duration);
    // Any float: setter gets from..goal; owner's destruction ends it.
    Tween& value(Object& owner, float from, float goal, float duration, std::function<void(float)> setter);

    bool isActive(TweenId id) const;
    // False when no active tween has the id.
    bool kill(TweenId id, bool complete = false);
    // Every tween on a target (the transform, rect or graphic passed in); returns how many.
    int killAll(const Object& target, bool complete = false);
    int activeCount() const;

    // Advances every tween; the frame loop calls it at OnAfterUpdate with the frame's times (s).
    void step(float gameSeconds, float realSeconds);

    // After the updates: moves the tweens on.
    void OnAfterUpdate() override;

private:
    Tween& add(Object& target, float duration, Tween::Begin begin, Tween::Apply apply);
    Tween* find(TweenId id) const;

    World& world_;
    std::vector<std::unique_ptr<Tween>> tweens_;
    std::vector<const Object*> targets_;  // parallel to tweens_
    TweenId lastId_ = 0;
};

}  // namespace host
