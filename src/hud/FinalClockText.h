#pragma once

#include "host/content/Reflect.h"
#include "host/core/Behaviour.h"
#include "host/core/Ref.h"

namespace host {
class Text;
}

// A result page's time: what the battle clock's label shows, so a time-out reads 00:00 (the
// clock's last tick writes the label after the page has opened; the battle state's timer text
// keeps the last running value, 00:01).
class FinalClockText final : public host::Behaviour {
public:
    host::Ref<host::Text> clock;
    host::Ref<host::Text> text;

    static void reflect(host::Reflector<FinalClockText>& r) {
        r.field("clock", &FinalClockText::clock).field("text", &FinalClockText::text);
    }

    void OnUpdate() override;
};
