#pragma once

#include "host/core/Component.h"
#include "host/core/Ref.h"
#include "host/core/SceneObject.h"
#include "host/render/TankModels.h"

namespace host {

template <class T>
class Reflector;

// Puts a generated tank model under its object, so a template names a tank look by style. The
// model is one child named after the style ("medium"), holding "Hull", "Turret"/"Gun"/"Muzzle",
// "TrackLeft"/"TrackRight" and "WheelsLeft"/"WheelsRight" (see TankModels).
class TankModel final : public Component {
public:
    const TankStyle* style = TankModels::style("medium");  // never null

    // The model's root object, once built.
    SceneObject* model() const { return model_.get(); }

    // Fields in content files: style (a TankModels name).
    static void reflect(Reflector<TankModel>& r);

    // Once, when first active: builds the model, unless a copy of the object already holds it.
    void OnCreate() override;

private:
    Ref<SceneObject> model_;
};

}  // namespace host
