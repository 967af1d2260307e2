#pragma once

namespace host::bullet {

// Smallest half size or radius a shape is built with: Bullet needs room for its margin.
inline constexpr float kMinExtent = 0.005f;  // m

}  // namespace host::bullet
