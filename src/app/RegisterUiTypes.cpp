/*
 * Adds the page and intro controller classes to the registry under their content names.
 */
#include "app/RegisterGameTypes.h"

#include "flow/PageAnimationController.h"
#include "host/content/ComponentRegistry.h"
#include "ui/IntroControllerScript.h"
#include "ui/PageEngineScript.h"

// Component types of src/ui/.
void registerUiTypes([[maybe_unused]] host::ComponentRegistry& registry) {
    registry.add<Quorvan::UI::PageEngineScript>("Quorvan.UI.PageEngineScript");
    // Comes from src/flow/ and has no namespace, hence the bare name.
    registry.add<PageAnimationController>("PageAnimationController");
    registry.add<Quorvan::UI::Intro::IntroControllerScript>("Quorvan.UI.Intro.IntroControllerScript");
}
