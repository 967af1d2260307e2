#pragma once

#include "host/render/Camera.h"
#include "host/ui/CanvasCamera.h"

// World-space canvases are projected with the scene's main camera (else the current one),
// looked up at each use because cameras come and go with scenes.
class MainCameraAdapter final : public host::CanvasCamera {
public:
    host::Vec3 worldToScreenPoint(host::Vec3 world) const override;
};
