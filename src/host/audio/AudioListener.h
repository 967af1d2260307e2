#pragma once

#include "host/core/Behaviour.h"

namespace host {

class AudioSystem;
template <class T>
class Reflector;

// The ears of a camera. Of the enabled listeners the one enabled last hears; its object's
// world position and orientation become the device's listener each frame.
class AudioListener final : public Behaviour {
public:
    // No fields in content files: the object's pose is all a listener needs.
    static void reflect(Reflector<AudioListener>& /*r*/) {}

    // When enabled: becomes the listener that hears.
    void OnEnable() override;
    // When disabled: hands over to the listener enabled before it, if any.
    void OnDisable() override;

private:
    AudioSystem* system() const;
};

}  // namespace host
