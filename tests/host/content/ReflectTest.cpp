/*
 * Tests how JSON is read into C++ fields through reflect() functions, and which names the
 * component registry accepts. A class lists its fields by name and may pull in those of its base;
 * the reader then walks the JSON, looks each key up in that list and keeps a pointer to the place
 * for its errors. Registration is process-wide, so the two tests share the entry for Derived.
 */
#include <gtest/gtest.h>

#include "host/content/ComponentRegistry.h"
#include "host/core/Behaviour.h"

namespace {

// The values have gaps, so a reader that used the position in the name list instead of the paired
// value would give 2 for Fast and not 7.
enum class Mode { Off = 0, Slow = 3, Fast = 7 };

}  // namespace

// The specialization has to come before the first code that makes the compiler instantiate
// EnumNames for Mode.
template <>
struct host::EnumNames<Mode> {
    static constexpr std::array<std::pair<Mode, const char*>, 3> values{
        {{Mode::Off, "Off"}, {Mode::Slow, "Slow"}, {Mode::Fast, "Fast"}}};
};

namespace {

struct Range {
    float low = 0;
    float high = 1;
    static void reflect(host::Reflector<Range>& r) { r.field("low", &Range::low).field("high", &Range::high); }
};

class Base : public host::Behaviour {
public:
    int hits = 0;
    static void reflect(host::Reflector<Base>& r) { r.field("hits", &Base::hits); }
};

class Derived final : public Base {
public:
    float speed = 1;
    Mode mode = Mode::Off;
    std::vector<Range> ranges;
    static void reflect(host::Reflector<Derived>& r) {
        // The base fields are added first, which is why hits leads the expected list of names.
        r.base<Base>().field("speed", &Derived::speed).field("mode", &Derived::mode).field("ranges", &Derived::ranges);
    }
};

// Reading starts at "/fields", so pointers in errors begin there, as they would for a component in
// a scene file.
void read(const host::ComponentType& type, host::Component& c, const char* json) {
    host::LoadContext context("test.json", "/fields");
    host::readFields(type.fields(), type.self(c), nlohmann::json::parse(json), context, type.name());
}

TEST(ContentReflect, DerivedClassReadsItsOwnAndItsBaseFields) {
    host::ComponentRegistry::add<Derived>("Test.Derived");
    const host::ComponentType* type = host::ComponentRegistry::find("Test.Derived");
    ASSERT_NE(type, nullptr);
    EXPECT_EQ(type->fields().names(), "hits, speed, mode, ranges");

    auto c = type->create();
    read(*type, *c, R"({"hits": 4, "speed": 2.5, "mode": "Fast", "ranges": [{"low": 1, "high": 2}]})");
    auto& d = static_cast<Derived&>(*c);
    EXPECT_EQ(d.hits, 4);
    EXPECT_FLOAT_EQ(d.speed, 2.5f);
    EXPECT_EQ(d.mode, Mode::Fast);
    ASSERT_EQ(d.ranges.size(), 1u);
    EXPECT_FLOAT_EQ(d.ranges[0].high, 2.0f);

    try {
        // The first element leaves out high and is accepted; the fault is the unknown key in the
        // second, hence index 1 in the pointer.
        read(*type, *c, R"({"ranges": [{"low": 1}, {"hi": 2}]})");
        FAIL() << "unknown field accepted";
    } catch (const host::ContentException& e) {
        EXPECT_EQ(e.error().pointer, "/fields/ranges/1/hi");
    }
}

TEST(ContentReflect, RegistryRefusesClashesAndMalformedNames) {
    host::ComponentRegistry::add<Derived>("Test.Derived");  // again: no change
    // The clash works both ways: a name cannot move to another class, and a class cannot take a
    // second name.
    EXPECT_THROW(host::ComponentRegistry::add<Base>("Test.Derived"), std::invalid_argument);
    EXPECT_THROW(host::ComponentRegistry::add<Derived>("Test.Other"), std::invalid_argument);
    EXPECT_THROW(host::ComponentRegistry::add<Base>("Test..Base"), std::invalid_argument);
    EXPECT_THROW(host::ComponentRegistry::add<Base>("Test::Base"), std::invalid_argument);
    EXPECT_TRUE(host::ComponentRegistry::validName("Quorvan.UI.PausePage"));
    EXPECT_FALSE(host::ComponentRegistry::validName("9Lives"));
}

}  // namespace
