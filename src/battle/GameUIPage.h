#pragma once

#include "ui/AbstractUIScript.h"

namespace Quorvan::UI {

// The in-battle page.
class GameUIPage final : public AbstractUIScript {};

}  // namespace Quorvan::UI
