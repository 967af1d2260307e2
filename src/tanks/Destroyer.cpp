/*
 * Destroys the colliding object through that object's own world, if it has one.
 */
#include "tanks/Destroyer.h"

#include "host/core/World.h"
#include "host/physics/Collision.h"

void Destroyer::OnCollisionEnter(const host::Collision& collision) {
    if (collision.sceneObject) collision.sceneObject->world().destroy(*collision.sceneObject);
}
