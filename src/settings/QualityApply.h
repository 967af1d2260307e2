#pragma once

#include <functional>

// How a chosen graphics quality is applied. The menu controller fills it in (it also waits until
// the renderer reports the level); without one the stored level is set at once.
class QualityApply final {
public:
    static inline std::function<void()> apply;

    static void run();
    // The stored level, set at once.
    static void setStored();

    QualityApply() = delete;
};
