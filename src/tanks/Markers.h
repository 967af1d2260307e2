/*
 * Gives scene data component types to attach, with no code of their own beyond reflection.
 * Warfactory differs from the rest in deriving from DamageManager, which supplies its fields and
 * behaviour.
 */
#pragma once

#include "host/content/Reflect.h"
#include "host/core/Behaviour.h"
#include "weapons/DamageManager.h"

// Components with no behaviour: they mark scene objects for scene data.
class ObjectSpawner final : public host::Behaviour {
public:
    // There are no fields to register; the cast only marks the parameter as used.
    static void reflect(host::Reflector<ObjectSpawner>& r) { (void)r; }
};

// A war factory building: damageable, nothing more.
class Warfactory final : public ZelkWeaponSystem::DamageManager {
public:
    // Without the base call the fields of DamageManager would be missing from the reflected type.
    static void reflect(host::Reflector<Warfactory>& r) { r.base<ZelkWeaponSystem::DamageManager>(); }
};

class Adversting final : public host::Behaviour {
public:
    static void reflect(host::Reflector<Adversting>& r) { (void)r; }
};

class BattlePage final : public host::Behaviour {
public:
    static void reflect(host::Reflector<BattlePage>& r) { (void)r; }
};

class CommonOnScreenControl final : public host::Behaviour {
public:
    static void reflect(host::Reflector<CommonOnScreenControl>& r) { (void)r; }
};

class JoystickControl final : public host::Behaviour {
public:
    static void reflect(host::Reflector<JoystickControl>& r) { (void)r; }
};
