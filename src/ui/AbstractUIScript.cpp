/*
 * Switches a page on and off through its object's active flag, touching the flag only when it
 * would change, and stores the link to its page engine.
 */
#include "ui/AbstractUIScript.h"

#include "ui/PageEngineScript.h"

namespace Quorvan::UI {

void AbstractUIScript::show() {
    if (!sceneObject()->activeSelf()) sceneObject()->setActive(true);
}

void AbstractUIScript::hide() {
    if (sceneObject()->activeSelf()) sceneObject()->setActive(false);
}

void AbstractUIScript::setPageEngine(PageEngineScript* engine) { pageEngine = engine; }

void AbstractUIScript::reflect(host::Reflector<AbstractUIScript>& r) {
    r.field("pageEngine", &AbstractUIScript::pageEngine);
}

}  // namespace Quorvan::UI
