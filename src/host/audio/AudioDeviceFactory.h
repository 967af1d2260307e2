#pragma once

#include <memory>
#include <optional>
#include <string_view>

#include "host/audio/AudioDevice.h"

namespace host {

enum class AudioDeviceKind { OpenAl, Null, Loopback };

// "openal", "null" or "loopback"; nothing for any other text.
std::optional<AudioDeviceKind> parseAudioDeviceKind(std::string_view text);

// Never null: an OpenAL or loopback device that cannot be opened falls back to the null device
// with one warning line in the log.
std::unique_ptr<AudioDevice> makeAudioDevice(AudioDeviceKind kind);

}  // namespace host
