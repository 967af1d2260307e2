#pragma once

#include "weapons/TargetCollector.h"

namespace Zelkcomponent {

// The AI side's list type: the same collector as the weapon package's.
using TargetCollector = ZelkWeaponSystem::TargetCollector;

}  // namespace Zelkcomponent
