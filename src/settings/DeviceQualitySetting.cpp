#include "settings/DeviceQualitySetting.h"

#include "host/core/Log.h"
#include "host/platform/Preferences.h"
#include "host/render/DeviceQuality.h"
#include "host/render/RenderDevice.h"
#include "state/GameSettings.h"

int DeviceQualitySetting::ensure(host::RenderDevice& device) {
    host::PreferencesStore& store = host::Preferences::instance();
    const auto key = Quorvan::GameSettings::kDeviceQualityKey;
    if (store.hasKey(key)) return store.getInt(key, 0);
    const std::string renderer = device.renderer();
    const double fillMs = device.measureFillMs();
    const int level = host::DeviceQuality::choose(renderer, fillMs);
    store.setInt(key, level);
    host::log::info("quality {} for this device ({}, {:.2f} ms per fill)", level, renderer, fillMs);
    return level;
}
