#pragma once

#include "host/content/Reflect.h"
#include "host/core/Behaviour.h"
#include "host/core/Ref.h"

namespace host {
class Joystick;
class Text;
}  // namespace host

// The "drag here to drive" hint over the joystick's area: it stays until the player first
// drives (by stick or keys), then fades out and is gone for the rest of the battle.
class DriveHint final : public host::Behaviour {
public:
    host::Ref<host::Joystick> joystick;
    host::Ref<host::Text> text;
    float fadeSeconds = 0.6f;
    static constexpr float kDriveInput = 0.25f;  // stick deflection that counts as driving

    static void reflect(host::Reflector<DriveHint>& r);

    void OnUpdate() override;

private:
    bool driven_ = false;
    float alpha_ = -1.0f;  // the text's own alpha, once driving began
};
