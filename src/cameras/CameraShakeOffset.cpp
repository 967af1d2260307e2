#include "cameras/CameraShakeOffset.h"

// No camera effect registers for these cameras yet, so they ride unshaken.
host::Vec3 cameraShakeOffset() { return host::Vec3(0.0f); }
