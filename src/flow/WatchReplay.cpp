/*
 * Asks the host for a replay once: the first press sets pressed_, which nothing here resets, so
 * later presses return before the request.
 */
#include "flow/WatchReplay.h"

#include "host/platform/ReplayRequest.h"

void WatchReplay::Watch() {
    if (pressed_) return;
    pressed_ = true;
    host::ReplayRequest::request();
}

const host::MethodTable& WatchReplay::methods() const {
    static const host::MethodTable table =
        host::MethodTable::of<WatchReplay>({{"Watch", &WatchReplay::Watch}}, Behaviour::methods());
    return table;
}

void WatchReplay::reflect(host::Reflector<WatchReplay>&) {}
