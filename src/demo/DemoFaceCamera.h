#pragma once

#include "host/core/Behaviour.h"

// Turns its object to face the main camera every frame, for world-space bars and labels.
class DemoFaceCamera final : public host::Behaviour {
public:
    // After the cameras have moved: takes the main camera's rotation.
    void OnLateUpdate() override;
};
