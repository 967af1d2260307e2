/*
 * Gives scene-loading tests their components and a ready-made world. A ContentWorld builds its
 * world and scene manager first, then registers the component types, points the content root at
 * the fixture folder and empties the shared hook log. The reflect functions pair each field with
 * the text name it goes by, and Probe's hooks append to the log, so a test can check both the
 * loaded values and the order of calls.
 */
#pragma once

#include <string>
#include <vector>

#include "host/content/ComponentRegistry.h"
#include "host/content/ContentRoot.h"
#include "host/content/SceneManager.h"
#include "host/core/Behaviour.h"
#include "host/core/World.h"

namespace contenttest {

enum class Mode { Off = 0, Slow = 3, Fast = 7 };

}  // namespace contenttest

template <>
struct host::EnumNames<contenttest::Mode> {
    // The enum's numbers have gaps, so a position in this table is not the value: Slow sits at
    // index 1 but equals 3.
    static constexpr std::array<std::pair<contenttest::Mode, const char*>, 3> values{
        {{contenttest::Mode::Off, "Off"}, {contenttest::Mode::Slow, "Slow"}, {contenttest::Mode::Fast, "Fast"}}};
};

namespace contenttest {

// Hook calls of every test component, "<object>.<hook>", in order.
inline std::vector<std::string>& events() {
    // One log for the whole test program, even when several source files include this header,
    // because the function is inline.
    static std::vector<std::string> log;
    return log;
}

struct Range {
    float low = 0;
    float high = 1;
    static void reflect(host::Reflector<Range>& r) { r.field("low", &Range::low).field("high", &Range::high); }
};

class Marker final : public host::Component {
public:
    int value = 0;
    static void reflect(host::Reflector<Marker>& r) { r.field("value", &Marker::value); }
};

// Holds one field of every kind the loader reads.
class Probe : public host::Behaviour {
public:
    Probe() {
        // ContentWorld resets neither counter, so a test has to compare against a number it noted
        // beforehand.
        ++alive;
        ++made;
    }
    ~Probe() override { --alive; }

    int count = 0;
    float speed = 0;  // m/s
    double precise = 0;
    bool flag = false;
    unsigned char small = 0;
    std::string label;
    Mode mode = Mode::Off;
    host::Vec2 size{0};
    host::Vec3 offset{0};
    host::Color tint{0};
    host::Quat turn = host::math::identity();
    std::vector<int> numbers;
    std::vector<host::Vec3> points;
    host::Ref<host::SceneObject> target;
    host::Ref<Probe> partner;
    host::Ref<host::Transform> anchor;
    host::Ref<Marker> marker;
    std::vector<host::Ref<host::SceneObject>> group;
    host::TemplateRef spawn;
    host::AssetPath texture;
    Range range;
    std::vector<Range> ranges;

    bool targetAtCreate = false;  // references are set before OnCreate
    static inline int alive = 0;
    static inline int made = 0;  // ever, placed or only prepared

    static void reflect(host::Reflector<Probe>& r) {
        // A field takes part only if it is named here. The results below the content fields, such
        // as targetAtCreate and the counters, are left out on purpose.
        r.field("count", &Probe::count).field("speed", &Probe::speed).field("precise", &Probe::precise);
        r.field("flag", &Probe::flag).field("small", &Probe::small).field("label", &Probe::label);
        r.field("mode", &Probe::mode).field("size", &Probe::size).field("offset", &Probe::offset);
        r.field("tint", &Probe::tint).field("turn", &Probe::turn).field("numbers", &Probe::numbers);
        r.field("points", &Probe::points).field("target", &Probe::target).field("partner", &Probe::partner);
        r.field("anchor", &Probe::anchor).field("marker", &Probe::marker).field("group", &Probe::group);
        r.field("spawn", &Probe::spawn).field("texture", &Probe::texture).field("range", &Probe::range);
        r.field("ranges", &Probe::ranges);
    }

    void OnCreate() override {
        // Noted inside the hook, because a look at target after loading could not tell whether it
        // was set before or after OnCreate.
        targetAtCreate = static_cast<bool>(target);
        record("OnCreate");
    }
    void OnEnable() override { record("OnEnable"); }
    void OnStart() override { record("OnStart"); }
    void OnUpdate() override { record("OnUpdate"); }
    void OnDestroy() override { record("OnDestroy"); }

private:
    // Needs a scene object, so a Probe must not be created bare. On an object named "door",
    // OnStart logs "door.OnStart".
    void record(const char* hook) { events().push_back(sceneObject()->name() + "." + hook); }
};

inline void registerTypes() {
    host::ComponentRegistry::add<Probe>("Test.Probe");
    host::ComponentRegistry::add<Marker>("Test.Marker");
}

// Joined at compile time, so TB_SOURCE_DIR has to be a string literal.
inline const char* fixtures() { return TB_SOURCE_DIR "/tests/host/content/fixtures"; }

// A world with a scene manager, content read from the fixture folder.
struct ContentWorld {
    ContentWorld() {
        registerTypes();
        host::ContentRoot::set(fixtures());
        events().clear();
    }
    // Runs before the members are destroyed, so the content root is already reset while the world
    // ends.
    ~ContentWorld() { host::ContentRoot::reset(); }

    host::World world{7};
    // Must stay below world: members are initialised in declaration order and this one uses it.
    host::SceneManager& scenes = world.addService<host::SceneManager>(world);
};

}  // namespace contenttest
