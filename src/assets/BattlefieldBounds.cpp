/*
 * Destroys tanks that leave a square field or drop below a height. OnStart sets a repeating call
 * that names CheckBounds by string, so the name in the method table has to stay the same.
 */
#include "assets/BattlefieldBounds.h"

#include <cmath>

#include "host/content/Reflect.h"
#include "host/core/Transform.h"
#include "host/core/World.h"
#include "tanks/Tank.h"

void BattlefieldBounds::reflect(host::Reflector<BattlefieldBounds>& r) {
    r.field("halfSize", &BattlefieldBounds::halfSize)
        .field("margin", &BattlefieldBounds::margin)
        .field("floor", &BattlefieldBounds::floor);
}

const host::MethodTable& BattlefieldBounds::methods() const {
    static const host::MethodTable table = host::MethodTable::of<BattlefieldBounds>(
        {{"CheckBounds", &BattlefieldBounds::CheckBounds}}, Behaviour::methods());
    return table;
}

void BattlefieldBounds::OnStart() { invokeRepeating("CheckBounds", kCheckPeriod, kCheckPeriod); }

void BattlefieldBounds::CheckBounds() {
    // With the defaults this is 160 m: a tank at x = 161 is gone, one at 159 is not.
    const float edge = halfSize + margin;
    for (Tank* tank : sceneObject()->world().findAll<Tank>()) {
        const host::Vec3 p = tank->transform()->position();
        const bool gone = p.y < floor || std::abs(p.x) > edge || std::abs(p.z) > edge;
        // One more than the remaining HP asks for a fatal hit; dead tanks are skipped, or they
        // would be hit again every second.
        if (gone && !tank->isDead()) tank->ApplyDamage(tank->HP + 1);
    }
}
