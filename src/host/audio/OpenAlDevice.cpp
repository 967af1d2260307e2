/*
 * Opens the default OpenAL output with a default context, and closes the device again when no
 * context can be made.
 */
#include "host/audio/OpenAlDevice.h"

namespace host {

std::unique_ptr<OpenAlDevice> OpenAlDevice::open() {
    ALCdevice* device = alcOpenDevice(nullptr);
    if (!device) return nullptr;
    ALCcontext* context = alcCreateContext(device, nullptr);
    if (!context) {
        alcCloseDevice(device);
        return nullptr;
    }
    return std::unique_ptr<OpenAlDevice>(new OpenAlDevice(device, context));
}

}  // namespace host
