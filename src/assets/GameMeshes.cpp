/*
 * Registers recipes that build three prop meshes from primitives.
 */
#include "assets/GameMeshes.h"

#include "host/render/MeshLibrary.h"
#include "host/render/Primitives.h"

void registerGameMeshes() {
    using host::MeshLibrary;
    using host::Primitives;
    MeshLibrary::add("meshes/Crate", [] { return Primitives::box(host::Vec3(1.2f)); });
    MeshLibrary::add("meshes/Barrel", [] { return Primitives::cylinder(0.35f, 1.1f, 16); });
    MeshLibrary::add("meshes/Rock", [] {
        host::Mesh rock;
        // Scaled to 0.6 and raised by 0.3, the unit sphere spans y from -0.3 to 0.9, so the rock's
        // base sits below its origin.
        rock.append(*Primitives::sphere(1.0f, 10, 6),
                    host::math::trs({0, 0.3f, 0}, host::math::identity(), {1.0f, 0.6f, 0.9f}));
        return std::make_shared<host::Mesh>(rock.vertices(), rock.indices());
    });
}
