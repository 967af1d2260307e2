#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "host/core/Clock.h"
#include "host/core/Ref.h"

namespace host {

class Behaviour;

// Delayed and repeating calls of named methods, due by game time.
class TimedCalls final {
public:
    void add(Behaviour& target, std::string_view method, double due, float period, bool repeating);
    void cancel(const Behaviour& target, std::string_view method);
    void cancelAll(const Behaviour& target);
    bool pending(const Behaviour& target, std::string_view method) const;
    // Calls every due method once; a repeating call is rescheduled by its period.
    void runDue(const Clock& clock);

private:
    struct Call {
        Ref<Behaviour> target;
        const Behaviour* address;
        std::string method;
        double due;    // s of game time
        float period;  // s
        bool repeating;
        bool cancelled = false;
    };
    std::vector<Call> calls_;
};

}  // namespace host
