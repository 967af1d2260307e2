#pragma once

namespace host {
class SceneObject;
}

// The garage's tank models, one per tank catalogue entry in its order, made under the parent:
// each named after its player template (what a battle loads for it), with the catalogue's look
// and its GarageTankParameters ID. The first is shown.
class GarageModels final {
public:
    // Returns how many were made (none without the catalogue, with a warning).
    static int build(host::SceneObject& parent);
};
