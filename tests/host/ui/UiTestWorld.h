/*
 * Gives UI tests a ready world to tick and a component that writes pointer hooks to a log. A test
 * builds elements under root(), calls frames() to let the services work, then reads the results
 * from the services or the log.
 */
#pragma once

#include <string>
#include <vector>

#include "host/core/World.h"
#include "host/ui/Canvas.h"
#include "host/ui/EventSystem.h"
#include "host/ui/Input.h"
#include "host/ui/PointerEvent.h"
#include "host/ui/RectTransform.h"
#include "host/ui/TweenRunner.h"
#include "host/ui/UiBuilder.h"
#include "host/ui/UiServices.h"
#include "host/ui/UiSystem.h"

namespace uitest {

inline constexpr float kFrame = 1.0f / 60.0f;  // s

// A world with the UI services and one screen canvas at scale 1 (1280 x 720 reference).
struct UiTestWorld {
    host::World world{7};
    // Members are initialised in the order they are declared, so the world must stay first: the
    // services and the canvas are built from it.
    host::UiServices services = host::UiServices::install(world);
    host::Canvas& canvas = host::UiBuilder::screenCanvas(world, "Canvas");

    host::Transform& root() { return canvas.sceneObject()->transform(); }
    host::EventSystem& events() { return services.events; }
    host::Input& input() { return services.input; }
    void frames(int n = 1) {
        for (int i = 0; i < n; ++i) world.tick(kFrame);
    }
};

// Records the pointer hooks it receives as "<tag>.<hook>@x,y".
class PointerLog final : public host::Behaviour {
public:
    PointerLog(std::vector<std::string>& log, std::string tag) : log_(log), tag_(std::move(tag)) {}
    void OnPointerDown(const host::PointerEvent& e) override { put("down", e); }
    void OnDrag(const host::PointerEvent& e) override { put("drag", e); }
    void OnPointerUp(const host::PointerEvent& e) override { put("up", e); }

private:
    void put(const char* hook, const host::PointerEvent& e) {
        // The casts cut towards zero, so tag "a" pressed at (12.7, 40.2) logs "a.down@12,40".
        log_.push_back(tag_ + "." + hook + "@" + std::to_string(static_cast<int>(e.position.x)) + "," +
                       std::to_string(static_cast<int>(e.position.y)));
    }
    // Owned by the test and must outlive this component; several components can share one log,
    // which then shows the order between them.
    std::vector<std::string>& log_;
    std::string tag_;
};

}  // namespace uitest
