#include "settings/QualityLoadinProcess.h"

#include "host/core/Clock.h"
#include "host/core/Math.h"
#include "host/ui/Slider.h"

void QualityLoadinProcess::OnEnable() { startRoutine(fill()); }

host::Routine QualityLoadinProcess::fill() {
    if (LoadingSlider) LoadingSlider->setValue(0.0f);
    co_await host::WaitSeconds{kStartDelay};
    while (LoadingSlider && LoadingSlider->value() < kDoneAt) {
        const float value = LoadingSlider->value();
        LoadingSlider->setValue(value + (1.0f - value) * host::math::clamp01(host::Time::deltaTime()));
        co_await host::WaitSeconds{kStepWait};
    }
    sceneObject()->setActive(false);
}

void QualityLoadinProcess::reflect(host::Reflector<QualityLoadinProcess>& r) {
    r.field("LoadingSlider", &QualityLoadinProcess::LoadingSlider);
}
