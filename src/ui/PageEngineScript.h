#pragma once

#include <vector>

#include "host/content/Reflect.h"
#include "host/core/Behaviour.h"
#include "host/core/Ref.h"
#include "ui/AbstractUIScript.h"

namespace Quorvan::UI {

// Holds a fixed list of pages and shows and hides them by kind: a page is of kind T when its
// class is T or derives from it.
class PageEngineScript final : public host::Behaviour {
public:
    std::vector<host::Ref<AbstractUIScript>> pages;  // scene data; empty or destroyed slots are skipped

    // Shows every page of kind T and hides every other page, in array order.
    template <class T>
    void change();
    // Shows the first page of kind T and returns it; null when there is none.
    template <class T>
    T* show();
    // Hides the first page of kind T.
    template <class T>
    void hide();

    static void reflect(host::Reflector<PageEngineScript>& r);

    // On creation: every page, active or not, gets this engine.
    void OnCreate() override;
};

template <class T>
void AbstractUIScript::changePage() {
    if (pageEngine) pageEngine->template change<T>();
}

template <class T>
void PageEngineScript::change() {
    for (const auto& slot : pages) {
        AbstractUIScript* page = slot.get();
        if (!page) continue;
        if (dynamic_cast<T*>(page))
            page->show();
        else
            page->hide();
    }
}

template <class T>
T* PageEngineScript::show() {
    for (const auto& slot : pages) {
        if (T* page = dynamic_cast<T*>(slot.get())) {
            page->show();
            return page;
        }
    }
    return nullptr;
}

template <class T>
void PageEngineScript::hide() {
    for (const auto& slot : pages) {
        if (T* page = dynamic_cast<T*>(slot.get())) {
            page->hide();
            return;
        }
    }
}

}  // namespace Quorvan::UI
