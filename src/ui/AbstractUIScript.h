#pragma once

#include "host/content/Reflect.h"
#include "host/core/Behaviour.h"
#include "host/core/Ref.h"

namespace Quorvan::UI {

class PageEngineScript;

// A screen-filling page on its own scene object; its visibility is that object's active flag.
class AbstractUIScript : public host::Behaviour {
public:
    host::Ref<PageEngineScript> pageEngine;  // the owning page engine, or none

    // Activates the page's object if it is not active.
    virtual void show();
    // Deactivates the page's object if it is active.
    virtual void hide();
    // Shows the pages of kind T of this page's engine and hides the others; nothing without one.
    // Defined with the page engine (ui/PageEngineScript.h).
    template <class T>
    void changePage();
    void setPageEngine(PageEngineScript* engine);

    static void reflect(host::Reflector<AbstractUIScript>& r);

protected:
    AbstractUIScript() = default;
};

}  // namespace Quorvan::UI

// changePage is a template and so cannot be virtual; pages change what show and hide do.
