/*
 * Goes through the direct children once at the start and changes only their height. A child with
 * no ground height under it is left alone, and one without a mesh gets its origin set on the
 * ground.
 */
#include "demo/DemoSnapToGround.h"

#include "host/content/Reflect.h"
#include "host/render/MeshRenderer.h"

void DemoSnapToGround::reflect(host::Reflector<DemoSnapToGround>& r) {
    r.field("terrain", &DemoSnapToGround::terrain).field("sink", &DemoSnapToGround::sink);
}

void DemoSnapToGround::OnStart() {
    if (!terrain) return;
    for (host::Transform* child : transform()->children()) {
        host::Vec3 at = child->position();
        const auto ground = terrain->heightAt(at);
        if (!ground) continue;
        float bottom = 0.0f;  // m from the child's origin down to its lowest point
        float height = 0.0f;  // m
        if (const auto* r = child->getComponent<host::MeshRenderer>(); r && r->mesh()) {
            const float scale = child->lossyScale().y;
            // A mesh whose lowest point is at -0.5, scaled by 2, needs its origin 1 m above the
            // ground.
            bottom = -r->mesh()->boundsMin().y * scale;
            height = (r->mesh()->boundsMax().y - r->mesh()->boundsMin().y) * scale;
        }
        // A child 2 m tall with a sink of 0.1 ends up 0.2 m deep.
        at.y = *ground + bottom - height * sink;
        child->setPosition(at);
    }
}
