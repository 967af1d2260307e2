#pragma once

#include "host/core/Math.h"

// The shake displacement of the camera effect registered for the cameras that move themselves
// (the main and alternate cameras), or zero while none is registered.
host::Vec3 cameraShakeOffset();
