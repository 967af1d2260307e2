/*
 * Projects through a camera looked up per call; with none, z = -1 marks the point as hidden.
 */
#include "MainCameraAdapter.h"

host::Vec3 MainCameraAdapter::worldToScreenPoint(host::Vec3 world) const {
    host::Camera* camera = host::Camera::main();
    if (!camera) camera = host::Camera::current();
    if (!camera) return {0, 0, -1};  // behind: not shown
    return camera->worldToScreenPoint(world);
}
