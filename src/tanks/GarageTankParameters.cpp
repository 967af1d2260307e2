/*
 * Answers tank statistics from a fixed table searched by id. A lookup writes partly to the
 * caller's references and partly to the object it is called on, so tankName and tankGunDamage on
 * the shared instance belong to the latest successful lookup made through it.
 */
#include "tanks/GarageTankParameters.h"

#include <memory>

#include "host/core/World.h"

namespace {
struct CatalogueEntry {
    int id;
    const char* name;
    int health;
    int price;
    float speed;  // m/s
    int gunDamage;
};

constexpr CatalogueEntry kCatalogue[] = {
    {4, "M3A3 Stuart", 100, 1000, 6.0f, 45}, {6, "M4A1", 190, 13000, 6.0f, 55},
    {7, "M4 Duplex", 135, 4500, 7.0f, 40},   {8, "M1128 MGS", 230, 16000, 8.0f, 40},
    {9, "M35 GMC", 300, 27000, 5.0f, 80},    {10, "M5A1 Stuart", 250, 20000, 6.0f, 65},
};

const CatalogueEntry* find(int id) {
    for (const CatalogueEntry& entry : kCatalogue) {
        if (entry.id == id) return &entry;
    }
    return nullptr;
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

void GarageTankParameters::GetParametersWithID(int Id, int& health, int& priceOut, float& speed) {
    const CatalogueEntry* entry = find(Id);
    // The references keep what the caller put in them, so initialise them before the call or check
    // catalogued first.
    if (!entry) return;
    health = entry->health;
    priceOut = entry->price;
    speed = entry->speed;
    tankName = entry->name;
    tankGunDamage = entry->gunDamage;
}

void GarageTankParameters::GetTankDamage(int Id, int& damage) {
    // Its own fields serve as outputs, which refreshes the whole object: id 9 hands out 80. For id
    // 5 the lookup changes nothing and damage receives whatever tankGunDamage already held.
    GetParametersWithID(Id, tankHealth, price, tankSpeed);
    damage = tankGunDamage;
}

// A model with ID 7 gets health 135, price 4500, speed 7 and gun damage 40.
void GarageTankParameters::OnCreate() { GetParametersWithID(ID, tankHealth, price, tankSpeed); }

void GarageTankParameters::reflect(host::Reflector<GarageTankParameters>& r) {
    r.field("ID", &GarageTankParameters::ID)
        .field("price", &GarageTankParameters::price)
        .field("tankName", &GarageTankParameters::tankName)
        .field("tankHealth", &GarageTankParameters::tankHealth)
        .field("tankSpeed", &GarageTankParameters::tankSpeed)
        .field("tankGunDamage", &GarageTankParameters::tankGunDamage);
}
