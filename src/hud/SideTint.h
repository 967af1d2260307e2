#pragma once

#include "host/content/Reflect.h"
#include "host/core/Behaviour.h"

// Tints its object's graphic (image or text) in a side's colour from the side palette, again
// whenever the player switches the colour-blind colours; `shade` darkens it (a turret over a hull).
class SideTint final : public host::Behaviour {
public:
    enum class Side { Enemy, Friendly, Player };

    Side side = Side::Enemy;
    float shade = 1.0f;  // times the colour's red, green and blue
    float alpha = 1.0f;

    static void reflect(host::Reflector<SideTint>& r);

    void OnEnable() override { tint(); }
    void OnUpdate() override;

private:
    void tint();
    int revision_ = -1;
};
