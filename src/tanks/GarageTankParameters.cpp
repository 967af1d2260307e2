/*
 * Copies tank values out of the catalogue, either into a garage model's own fields on creation or
 * for callers that ask the shared object. Both ways run through GetParametersWithID, which also
 * changes the name and gun damage of the object it is called on, so a lookup on the shared object
 * leaves its result there until the next one.
 */
#include "tanks/GarageTankParameters.h"

#include <memory>

#include "host/core/World.h"
#include "tanks/TankCatalogue.h"

namespace {
// Null both when the catalogue is unavailable and when the id is not in it; callers treat the two
// alike.
const TankCatalogueEntry* find(int id) {
    const Quorvan::TankCatalogue* catalogue = Quorvan::TankCatalogue::instance();
    return catalogue ? catalogue->byId(id) : nullptr;
}
}  // namespace

GarageTankParameters& GarageTankParameters::instance() {
    if (!_instance) {
        if (host::World::hasCurrent()) {
            _instance = &host::World::current().createBare<GarageTankParameters>();
        } else {
            // No world (a tool asking before start-up): one object for the rest of the run.
            static GarageTankParameters outsideAnyWorld;
            _instance = &outsideAnyWorld;
        }
    }
    return *_instance;
}

bool GarageTankParameters::catalogued(int Id) { return find(Id) != nullptr; }

// The three outputs may be the object's own fields, as OnCreate and GetTankDamage pass them.
void GarageTankParameters::GetParametersWithID(int Id, int& health, int& priceOut, float& speed) {
    const TankCatalogueEntry* entry = find(Id);
    if (!entry) return;
    health = entry->health;
    priceOut = entry->price;
    speed = entry->speed;
    tankName = entry->tankName;
    tankGunDamage = entry->gunDamage;
}

void GarageTankParameters::GetTankDamage(int Id, int& damage) {
    GetParametersWithID(Id, tankHealth, price, tankSpeed);
    damage = tankGunDamage;
}

// With an ID that is not catalogued, the values already in the fields stay.
void GarageTankParameters::OnCreate() { GetParametersWithID(ID, tankHealth, price, tankSpeed); }

void GarageTankParameters::reflect(host::Reflector<GarageTankParameters>& r) {
    r.field("ID", &GarageTankParameters::ID)
        .field("price", &GarageTankParameters::price)
        .field("tankName", &GarageTankParameters::tankName)
        .field("tankHealth", &GarageTankParameters::tankHealth)
        .field("tankSpeed", &GarageTankParameters::tankSpeed)
        .field("tankGunDamage", &GarageTankParameters::tankGunDamage);
}
