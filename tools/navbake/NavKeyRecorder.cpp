/*
 * Registers with the navigation system for its own lifetime and appends one cache key per
 * collection, computed from the geometry gathered so far.
 */
#include "NavKeyRecorder.h"

#include "host/nav/NavMeshCache.h"
#include "host/nav/NavigationSystem.h"

NavKeyRecorder::NavKeyRecorder(host::NavigationSystem& navigation) : navigation_(navigation) {
    navigation_.addGeometrySource(*this);
}

NavKeyRecorder::~NavKeyRecorder() { navigation_.removeGeometrySource(*this); }

void NavKeyRecorder::collectNavGeometry(host::NavGeometry& out) {
    keys_.push_back(host::NavMeshCache::key(out, navigation_.bakeSettings()));
}
