#pragma once

#include <memory>

#include "host/audio/AlDevice.h"

namespace host {

// The sound card through OpenAL Soft's default output, playing in real time.
class OpenAlDevice final : public AlDevice {
public:
    // Null when there is no output device (no sound card, no working backend).
    static std::unique_ptr<OpenAlDevice> open();

    const char* kind() const override { return "openal"; }

private:
    using AlDevice::AlDevice;
};

}  // namespace host
