/*
 * Caches the corners of the last path query and hands out the first one not yet reached, so a
 * caller polling steerPoint often pays for a new query only after kReplanPeriod or when the goal
 * has jumped.
 */
#include "bot/BotRoute.h"

#include "host/nav/NavigationSystem.h"

namespace {
constexpr float kGoalMoved = 5.0f;  // m the goal may move before the path is asked for again
}  // namespace

host::Vec3 BotRoute::steerPoint(host::NavigationSystem* navigation, host::Vec3 position, host::Vec3 goal, double now) {
    const bool stale = now - plannedAt_ >= kReplanPeriod || glm::distance(goal, plannedGoal_) > kGoalMoved;
    if (navigation && stale) {
        corners_ = navigation->calculatePath(position, goal).corners;
        plannedAt_ = now;
        plannedGoal_ = goal;
    }
    while (!corners_.empty()) {
        const host::Vec3 flat = corners_.front() - position;
        // Height is left out, so a corner above or below still counts as reached. The last corner
        // stays in the list, which keeps a point to steer at until the next query.
        if (glm::length(host::Vec2(flat.x, flat.z)) > kCornerReached || corners_.size() == 1) break;
        corners_.erase(corners_.begin());
    }
    return corners_.empty() ? goal : corners_.front();
}
