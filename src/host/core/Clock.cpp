/*
 * Forwards each read or write to the clock of World::current(), looked up anew on every call, so
 * the values follow whichever world is current.
 */
#include "host/core/Clock.h"

#include "host/core/World.h"

namespace host {

namespace {
Clock& clock() { return World::current().clock(); }
}  // namespace

double Time::time() { return clock().time; }
double Time::unscaledTime() { return clock().unscaledTime; }
float Time::deltaTime() { return clock().deltaTime; }
float Time::unscaledDeltaTime() { return clock().unscaledDeltaTime; }
float Time::timeScale() { return clock().timeScale; }
// A scale of -0.5 is stored as 0: game time can freeze but not run backwards.
void Time::setTimeScale(float scale) { clock().timeScale = scale < 0 ? 0 : scale; }
float Time::fixedDeltaTime() { return clock().fixedDeltaTime; }
int Time::targetFrameRate() { return clock().targetFrameRate; }
void Time::setTargetFrameRate(int fps) { clock().targetFrameRate = fps; }
std::int64_t Time::frameCount() { return clock().frameCount; }

}  // namespace host
