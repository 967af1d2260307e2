#pragma once

#include "host/content/TemplateRef.h"
#include "host/core/Math.h"

namespace host {

class SceneObject;
class Transform;

// Copies of templates and of live objects, placed in the world and awake before the call returns:
// their components' OnCreate and OnEnable have run (on an active copy). The world is the parent's,
// else World::current(). A copy keeps its source's name. A bad template, or a live object with a
// component of an unregistered class, creates nothing, logs the reason and returns none.

// The template's root at its own pose (local to parent when given).
SceneObject* instantiate(const TemplateRef& source, Transform* parent = nullptr);
// At a world position with the template's own rotation.
SceneObject* instantiate(const TemplateRef& source, Vec3 position, Transform* parent = nullptr);
// At a world position and rotation.
SceneObject* instantiate(const TemplateRef& source, Vec3 position, Quat rotation, Transform* parent = nullptr);

// A copy of a live object and its children: serialized fields (those its classes reflect),
// enabled flags, active flags, names, tags, layers and local poses. References into the copied
// hierarchy point into the copy; references outside it are kept.
SceneObject* instantiate(const SceneObject& source, Transform* parent = nullptr);
SceneObject* instantiate(const SceneObject& source, Vec3 position, Quat rotation, Transform* parent = nullptr);

}  // namespace host
