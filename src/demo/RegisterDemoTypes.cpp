/*
 * Pairs each demo component type with the string the registry knows it by; a name can be looked up
 * only once this has run.
 */
#include "demo/RegisterDemoTypes.h"

#include "demo/ChaseCamera.h"
#include "demo/DemoCircleDriver.h"
#include "demo/DemoClickSound.h"
#include "demo/DemoFaceCamera.h"
#include "demo/DemoGroundCollider.h"
#include "demo/DemoGunSight.h"
#include "demo/DemoHealthBar.h"
#include "demo/DemoIntroTween.h"
#include "demo/DemoPatrol.h"
#include "demo/DemoSnapToGround.h"
#include "demo/DemoTankDriver.h"
#include "demo/TrackScroller.h"
#include "host/content/ComponentRegistry.h"

// A new demo component needs its own line here as well as its include above. The strings are
// written out, so renaming a class does not change its registered name by itself. DemoGround is
// not listed because it is a static helper and not a component.
void registerDemoTypes(host::ComponentRegistry& registry) {
    registry.add<ChaseCamera>("ChaseCamera");
    registry.add<DemoCircleDriver>("DemoCircleDriver");
    registry.add<DemoClickSound>("DemoClickSound");
    registry.add<DemoFaceCamera>("DemoFaceCamera");
    registry.add<DemoGroundCollider>("DemoGroundCollider");
    registry.add<DemoGunSight>("DemoGunSight");
    registry.add<DemoHealthBar>("DemoHealthBar");
    registry.add<DemoIntroTween>("DemoIntroTween");
    registry.add<DemoPatrol>("DemoPatrol");
    registry.add<DemoSnapToGround>("DemoSnapToGround");
    registry.add<DemoTankDriver>("DemoTankDriver");
    registry.add<TrackScroller>("TrackScroller");
}
