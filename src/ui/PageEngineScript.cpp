#include "ui/PageEngineScript.h"

namespace Quorvan::UI {

void PageEngineScript::OnCreate() {
    for (const auto& page : pages) {
        if (page) page->setPageEngine(this);
    }
}

}  // namespace Quorvan::UI
