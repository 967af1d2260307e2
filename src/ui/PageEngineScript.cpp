/*
 * Gives each listed page a reference to this engine, which the page's changePage needs.
 */
#include "ui/PageEngineScript.h"

namespace Quorvan::UI {

void PageEngineScript::OnCreate() {
    for (const auto& page : pages) {
        if (page) page->setPageEngine(this);
    }
}

void PageEngineScript::reflect(host::Reflector<PageEngineScript>& r) { r.field("pages", &PageEngineScript::pages); }

}  // namespace Quorvan::UI
