#pragma once

#include "host/core/Behaviour.h"

// A page opened over another one (the menu settings' player options): its buttons show and hide
// its own object, with the click sound.
class SubPage final : public host::Behaviour {
public:
    void Show();
    void Hide();

    const host::MethodTable& methods() const override;
};
