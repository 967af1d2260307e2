/*
 * Turns a configuration word into a device kind and a kind into a working device, with silence as
 * the last resort.
 */
#include "host/audio/AudioDeviceFactory.h"

#include "host/audio/LoopbackDevice.h"
#include "host/audio/NullDevice.h"
#include "host/audio/OpenAlDevice.h"
#include "host/core/Log.h"

namespace host {

// The match is exact and case-sensitive: "openal" is accepted, "OpenAL" gives nullopt.
std::optional<AudioDeviceKind> parseAudioDeviceKind(std::string_view text) {
    if (text == "openal") return AudioDeviceKind::OpenAl;
    if (text == "null") return AudioDeviceKind::Null;
    if (text == "loopback") return AudioDeviceKind::Loopback;
    return std::nullopt;
}

std::unique_ptr<AudioDevice> makeAudioDevice(AudioDeviceKind kind) {
    std::unique_ptr<AudioDevice> device;
    const char* wanted = "null";
    switch (kind) {
        case AudioDeviceKind::OpenAl:
            device = OpenAlDevice::open();
            wanted = "OpenAL output";
            break;
        case AudioDeviceKind::Loopback:
            device = LoopbackDevice::open();
            wanted = "OpenAL loopback";
            break;
        case AudioDeviceKind::Null:
            // Silence was asked for here, so this returns before the warning below.
            return std::make_unique<NullDevice>();
    }
    // A null pointer from open means the device could not be had; the caller still gets one that
    // accepts every call.
    if (device) return device;
    log::warning("audio: no {} device, playing silently", wanted);
    return std::make_unique<NullDevice>();
}

}  // namespace host
