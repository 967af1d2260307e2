#pragma once

#include "host/core/Ref.h"
#include "host/ui/Slider.h"
#include "ui/AbstractUIScript.h"

namespace Quorvan::UI {

// The page that covers a scene change: its bar follows the latest load and the sound fades out
// while it is shown; the stored volume comes back when the old scene goes.
class LoadingPage final : public AbstractUIScript {
public:
    host::Ref<host::Slider> tankSlider;  // the progress bar, 0..1

    static constexpr float kFadeFactor = 0.15f;   // share of the volume taken away each frame
    static constexpr float kSilentVolume = 0.1f;  // at or below it the volume drops to 0

    static void reflect(host::Reflector<LoadingPage>& r);

    // When enabled: starts fading the listener volume out.
    void OnEnable() override;
    // Every frame, also while game time is frozen: the bar follows the load; a load that failed
    // hides the page again and brings the sound back.
    void OnUpdate() override;
    // When destroyed with the old scene: the stored sound volume again.
    void OnDestroy() override;

private:
    host::Routine fadeOut();
    void restoreVolume();
};

}  // namespace Quorvan::UI
