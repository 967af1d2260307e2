#pragma once

#include <vector>

#include "host/core/Behaviour.h"
#include "host/core/Ref.h"
#include "host/ui/Image.h"
#include "host/ui/Slider.h"

namespace host {
template <class T>
class Reflector;
}

// Shows a slider's value as the fill of images (the bar over a tank, a HUD gauge), tinting
// them from green through yellow to red as it falls.
class DemoHealthBar final : public host::Behaviour {
public:
    host::Ref<host::Slider> slider;
    std::vector<host::Ref<host::Image>> fills;

    static void reflect(host::Reflector<DemoHealthBar>& r);

    // Every frame: copies the slider's share into the fills.
    void OnUpdate() override;
};
