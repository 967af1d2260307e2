#pragma once

#include "host/core/Component.h"

namespace host {
template <class T>
class Reflector;
}

// Gives the demo ground a physics surface: fills the TerrainCollider of its object (adding one
// when there is none) with the heights of the Terrain on it, sample for sample, so rays, the
// navmesh and the drawn ground agree. Goes after the Terrain on its object.
class DemoGroundCollider final : public host::Component {
public:
    // Fields in content files: none.
    static void reflect(host::Reflector<DemoGroundCollider>& r);

    // Once, when first active: copies the generated heights into the collider.
    void OnCreate() override;
};

// Notes
// The render Terrain draws its HeightField vertex for vertex (sample i at i * size / (n - 1),
// height field * height) and the collider takes the same grid, so both meet at every sample; in
// between the collider follows its triangles, the drawn mesh too, and Terrain::heightAt blends the
// four corners, a few centimetres apart at most on this gentle ground. Kept in the demo rather than
// in physics, which knows nothing of rendering.
