/*
 * Registers a collider geometry source with the navigation system for as long as this object
 * lives, and asks for the mesh once after a scene load, if the scene holds NavMeshSettings.
 */
#include "app/SceneNavigation.h"

#include "host/core/World.h"
#include "host/nav/NavMeshSettings.h"
#include "host/nav/NavigationSystem.h"

SceneNavigation::SceneNavigation(host::World& world, host::NavigationSystem& navigation)
    : world_(world), navigation_(navigation), colliders_(world) {
    navigation_.addGeometrySource(colliders_);
}

SceneNavigation::~SceneNavigation() { navigation_.removeGeometrySource(colliders_); }

void SceneNavigation::OnAfterUpdate() {
    if (!pending_) return;
    pending_ = false;
    if (world_.findFirst<host::NavMeshSettings>()) navigation_.mesh();
}
