#pragma once

namespace Zelkcomponent {

// The screen corner the radar is drawn in.
enum class Alignment : int {
    None = 0,
    LeftTop = 1,
    RightTop = 2,
    LeftBot = 3,
    RightBot = 4,
    MiddleTop = 5,
    MiddleBot = 6
};

}  // namespace Zelkcomponent
