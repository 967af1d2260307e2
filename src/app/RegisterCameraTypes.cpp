/*
 * Makes the camera components available to content, each under its bare class name.
 */
#include "app/RegisterGameTypes.h"

#include "cameras/CamDistanceTrigger.h"
#include "cameras/SightReticle.h"
#include "cameras/TankCamera.h"
#include "cameras/TankCameraFPS.h"
#include "cameras/TankCameras.h"
#include "cameras/TankMainCamera.h"
#include "host/content/ComponentRegistry.h"

// Component types of src/cameras/.
void registerCameraTypes(host::ComponentRegistry& registry) {
    // No prefix here, so a --dump request has to give this name in full: typeMatches shortens only
    // names that start with "host.".
    registry.add<TankCamera>("TankCamera");
    registry.add<CamDistanceTrigger>("CamDistanceTrigger");
    registry.add<TankMainCamera>("TankMainCamera");
    registry.add<TankCameraFPS>("TankCameraFPS");
    registry.add<TankCameras>("TankCameras");
    registry.add<SightReticle>("SightReticle");
}
