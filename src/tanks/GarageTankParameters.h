#pragma once

#include <string>

#include "host/content/Reflect.h"
#include "host/core/Behaviour.h"
#include "host/core/PerWorld.h"
#include "host/core/Ref.h"

// The tank catalogue (assets/TankCatalogue.json) by id. A garage model carries its own component (ID set on
// the template) that fills in its fields on creation; everyone else asks the shared instance.
class GarageTankParameters final : public host::Behaviour {
public:
    int ID = 0;            // catalogue id of this garage model
    int price = 0;         // game money
    std::string tankName;  // display name
    int tankHealth = 0;    // health points
    float tankSpeed = 0;   // m/s
    int tankGunDamage = 0;
    static inline host::PerWorld<GarageTankParameters> _instance;

    // The shared lookup object, made bare (on no scene object) on first use.
    static GarageTankParameters& instance();

    // For a catalogued id: writes health, price and speed, and sets this object's tankName and
    // tankGunDamage. Any other id writes and changes nothing.
    void GetParametersWithID(int Id, int& health, int& price, float& speed);
    // Looks Id up into this object's own fields, then hands out tankGunDamage (unchanged for an
    // id that is not catalogued).
    void GetTankDamage(int Id, int& damage);
    // Whether Id is catalogued.
    static bool catalogued(int Id);

    static void reflect(host::Reflector<GarageTankParameters>& r);

    // On creation on a scene object: fills in its own fields from its ID.
    void OnCreate() override;
};

// Notes
// - Catalogued ids are 4 and 6 to 10; 0..3, 5 and 11 on are not (TankCatalogue.json).
// - GetTankDamage overwrites all five value fields of the object it is called on: read the
//   shared object's tankName or tankGunDamage right after your own lookup.
