#pragma once

namespace host {
class RenderDevice;
}

// The graphics quality a fresh install starts at: chosen once, on the first start in a window,
// from the GPU's name and a short fill-rate measurement (host::DeviceQuality), and kept in the
// preferences store (GameSettings::kDeviceQualityKey). The stored quality the player picks on the
// settings page takes over from it.
class DeviceQualitySetting final {
public:
    // Chooses and stores the level when none is stored yet; returns the stored level.
    static int ensure(host::RenderDevice& device);
};
