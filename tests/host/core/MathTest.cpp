/*
 * Checks the rotation helpers, rounding, number formatting and the seeded random generator against
 * values worked out by hand. The tests share no state. Several run a table of cases through one
 * expression, and vectors are compared per component within a small tolerance because trigonometry
 * in floats is not exact.
 */
#include <gtest/gtest.h>

#include "host/core/Math.h"
#include "host/core/NumberText.h"
#include "host/core/Random.h"
#include "host/core/World.h"

using namespace host;

namespace {
// A failure is reported at the lines in here, so the what text is the only sign of which case went
// wrong.
void expectVec(Vec3 actual, Vec3 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
}
}  // namespace

TEST(CoreMath, EulerRotationsTurnAxesTheLeftHandedWay) {
    struct Case {
        Vec3 euler;
        Vec3 input;
        Vec3 expected;
        const char* what;
    };
    // The combined cases pin the order roll, pitch, yaw. For {90, 90, 0}, pitch turns forward down
    // and yaw leaves down alone; with yaw first, the result would be right instead. At pitch 30, y
    // is -sin 30 = -0.5 and z is cos 30 = 0.866.
    const Case cases[] = {
        {{0, 90, 0}, math::kForward, math::kRight, "yaw 90 turns forward to the right"},
        {{90, 0, 0}, math::kForward, math::kDown, "pitch 90 turns forward down"},
        {{0, 0, 90}, math::kRight, math::kUp, "roll 90 turns right up"},
        {{90, 90, 0}, math::kForward, math::kDown, "pitch applied before yaw"},
        {{0, 90, 90}, math::kRight, math::kUp, "roll applied first"},
        {{30, 0, 0}, math::kForward, {0, -0.5f, 0.8660254f}, "pitch 30"},
    };
    for (const Case& c : cases) expectVec(math::euler(c.euler) * c.input, c.expected, c.what);
}

TEST(CoreMath, EulerAnglesReadBackInZeroTo360) {
    struct Case {
        Vec3 in;
        Vec3 out;
    };
    // Angles outside the range come back wrapped: -10 as 350 and 370 as 10. The pitches keep clear
    // of 90 degrees, where yaw and roll can no longer be told apart.
    const Case cases[] = {
        {{10, 20, 30}, {10, 20, 30}},
        {{-10, 370, 0}, {350, 10, 0}},
        {{0, -90, 0}, {0, 270, 0}},
        {{45, 135, 200}, {45, 135, 200}},
    };
    for (const Case& c : cases) expectVec(math::eulerAngles(math::euler(c.in)), c.out, "round trip");
}

TEST(CoreMath, LookRotationAndAnglesBetweenRotations) {
    // Compared by angle, because a quaternion and its negative are the same rotation although
    // their components differ.
    EXPECT_NEAR(math::angle(math::lookRotation(math::kRight), math::euler(0, 90, 0)), 0, 1e-3f);
    expectVec(math::lookRotation({0, 0, -5}) * math::kForward, math::kBack, "look backwards");
    expectVec(math::lookRotation({1, 1, 0}) * math::kForward, math::normalized({1, 1, 0}), "diagonal");
    // A direction parallel to up has a zero cross product with it, so the sideways axis needs
    // another source.
    expectVec(math::lookRotation(math::kUp) * math::kForward, math::kUp, "straight up still points up");
    EXPECT_NEAR(math::angle(math::identity(), math::euler(0, 90, 0)), 90, 1e-3f);
    // Tested for exactly zero: a tiny difference counts as none.
    EXPECT_EQ(math::angle(math::identity(), math::euler(0, 0.00001f, 0)), 0.0f);
    EXPECT_NEAR(math::angle(math::identity(), math::euler(0, 270, 0)), 90, 1e-3f) << "shortest way round";
    const Quat half = math::slerp(math::identity(), math::euler(0, 90, 0), 0.5f);
    EXPECT_NEAR(math::eulerAngles(half).y, 45, 1e-3f);
    EXPECT_NEAR(glm::length(glm::vec4(half.x, half.y, half.z, half.w)), 1, 1e-6f);
    EXPECT_NEAR(math::signedAngle(math::kForward, math::kRight, math::kUp), 90, 1e-3f);
    // Crosses the wrap: 10 - 350 = -340, and adding 360 gives 20.
    EXPECT_NEAR(math::deltaAngle(350, 10), 20, 1e-4f);
}

TEST(CoreMath, RoundingSendsHalvesToTheEvenNeighbour) {
    // 2.5 and 3.5 together rule out always rounding halves up or always down. 1.49 and -1.6 are no
    // ties and go to the nearest integer.
    const std::pair<float, int> cases[] = {{2.5f, 2}, {3.5f, 4}, {-2.5f, -2}, {0.5f, 0}, {1.49f, 1}, {-1.6f, -2}};
    for (auto [in, out] : cases) EXPECT_EQ(math::roundToInt(in), out) << in;
}

TEST(CoreNumberText, ShortestFloatTextMoneyAndClock) {
    EXPECT_EQ(text::floatText(100.0f), "100");
    EXPECT_EQ(text::floatText(0.1f), "0.1");
    EXPECT_EQ(text::floatText(-2.5f), "-2.5");
    EXPECT_EQ(text::moneyText(123), "123$");
    // 67 seconds are 1 * 60 + 7, with both parts padded to two digits.
    EXPECT_EQ(text::clockText(67), "01:07");
    EXPECT_EQ(text::parseInt("42"), 42);
    EXPECT_EQ(text::parseInt("-3"), -3);
    EXPECT_FALSE(text::parseInt("abc"));
    // The whole text has to be a number; leading digits are not enough.
    EXPECT_FALSE(text::parseInt("4x"));
    EXPECT_FALSE(text::parseInt(""));
}

TEST(CoreRandom, SeededSequencesRepeatAndRangesHoldTheirEnds) {
    // Equal seeds give equal sequences only while both generators make the same draws in the same
    // order.
    Random a(7), b(7);
    bool sawLow = false, sawHigh = false;
    for (int i = 0; i < 2000; ++i) {
        const int x = a.range(3, 6);
        EXPECT_EQ(x, b.range(3, 6));
        ASSERT_GE(x, 3);
        ASSERT_LT(x, 6) << "the upper end of an integer range is excluded";
        // Only 3, 4 and 5 can come up, so 2000 draws are ample to meet both ends.
        sawLow |= x == 3;
        sawHigh |= x == 5;
        const float f = a.range(-1.0f, 1.0f);
        EXPECT_EQ(f, b.range(-1.0f, 1.0f));
        ASSERT_GE(f, -1.0f);
        ASSERT_LE(f, 1.0f);
        ASSERT_LE(math::magnitude(a.insideUnitSphere()), 1.0f);
        // The result is dropped on purpose: the call keeps b in step with a, or the next
        // comparison would fail.
        b.insideUnitSphere();
    }
    EXPECT_TRUE(sawLow && sawHigh);
    // An empty range returns its lower end.
    EXPECT_EQ(a.range(5, 5), 5);
    const Quat q = a.rotation();
    EXPECT_NEAR(glm::length(glm::vec4(q.x, q.y, q.z, q.w)), 1, 1e-5f);
}
