/*
 * Turns damage reports into short-lived marks that circle the screen's centre. OnDamage adds a
 * mark or renews the same attacker's, OnUpdate drops expired ones and follows attackers that are
 * still active, and OnGui draws the rest rotated to their bearing. All three share marks_ and
 * measure age in game time.
 */
#include "hud/HitDirectionMark.h"

#include <cmath>

#include "host/audio/AudioClipCodec.h"
#include "host/audio/AudioSource.h"
#include "host/content/Reflect.h"
#include "host/core/Clock.h"
#include "host/core/Transform.h"
#include "host/render/Camera.h"
#include "host/render/Gui.h"
#include "host/render/RenderReflect.h"
#include "host/render/Screen.h"
#include "hud/FeedbackSound.h"
#include "tanks/Tank.h"

namespace {
constexpr std::size_t kMaxMarks = 4;
}  // namespace

void HitDirectionMark::reflect(host::Reflector<HitDirectionMark>& r) {
    r.field("Texture", &HitDirectionMark::Texture).field("Radius", &HitDirectionMark::Radius);
    r.field("Size", &HitDirectionMark::Size).field("ShowTime", &HitDirectionMark::ShowTime);
    r.field("MarkColor", &HitDirectionMark::MarkColor).field("Audio", &HitDirectionMark::Audio);
    r.field("HitSound", &HitDirectionMark::HitSound);
}

float HitDirectionMark::bearing(host::Vec3 viewForward, host::Vec3 from, host::Vec3 to) {
    const host::Vec2 forward{viewForward.x, viewForward.z};
    const host::Vec2 d{to.x - from.x, to.z - from.z};
    // Left-handed, y up: right of forward (x, z) is (z, -x).
    const float ahead = forward.x * d.x + forward.y * d.y;
    // Facing +z, forward is (0, 1); a source at +x gives d = (1, 0), so ahead is 0, right is 1 and
    // the angle is 90.
    const float right = forward.y * d.x - forward.x * d.y;
    // Both terms scale alike with the lengths of the two vectors, so neither needs normalising.
    // The factor turns radians into degrees.
    return std::atan2(right, ahead) * 57.29578f;
}

void HitDirectionMark::OnDamage(const ZelkWeaponSystem::DamageReport& report) {
    if (!onPlayer(report)) return;
    FeedbackSound::play(Audio.get(), HitSound);
    // A hit without an attacker is heard but has no direction to show.
    if (!report.attacker) return;
    const host::Vec3 from = report.attacker->transform().position();
    for (Mark& m : marks_) {
        if (m.attacker == report.attacker) {
            m.from = from;
            m.born = host::Time::time();
            return;
        }
    }
    // The front mark is the one added first; renewing a mark leaves it in its place in the list.
    if (marks_.size() >= kMaxMarks) marks_.erase(marks_.begin());
    marks_.push_back({report.attacker, from, host::Time::time()});
}

void HitDirectionMark::OnUpdate() {
    const double now = host::Time::time();
    std::erase_if(marks_, [&](const Mark& m) { return now - m.born >= ShowTime; });
    for (Mark& m : marks_) {
        // Once the attacker is gone or inactive, the last position stays and the arc keeps
        // pointing there.
        if (m.attacker && m.attacker->activeInHierarchy()) m.from = m.attacker->transform().position();
    }
}

void HitDirectionMark::OnGui() {
    const Tank* tank = playerTank();
    const host::Camera* camera = viewCamera();
    if (!Texture || marks_.empty() || hiddenNow() || !tank || !camera || !camera->transform()) return;
    const float px = unitPx();
    const host::Vec2 centre{static_cast<float>(host::Screen::width()) / 2,
                            static_cast<float>(host::Screen::height()) / 2};
    const host::Vec3 here = tank->transform()->position();
    const host::Vec3 forward = camera->transform()->forward();
    const host::Mat3 previousMatrix = host::Gui::matrix();
    const host::Color previous = host::Gui::color();
    const double now = host::Time::time();
    for (const Mark& m : marks_) {
        const float t = static_cast<float>(now - m.born) / ShowTime;
        host::Color colour = MarkColor;
        // Full strength for the first half of ShowTime, then a linear fade: at t = 0.75 the alpha
        // is halved.
        colour.a *= host::math::clamp01((1.0f - t) * 2.0f);
        // Each mark starts from the saved matrix, so that one mark's rotation does not carry over
        // into the next.
        host::Gui::setMatrix(previousMatrix);
        host::Gui::rotateAroundPivot(bearing(forward, here, m.from), centre);
        host::Gui::setColor(colour);
        const host::Vec2 size = Size * px;
        // Placed straight above the centre, at bearing 0; the rotation set above swings it round
        // to its side.
        host::Gui::drawTexture({centre.x - size.x / 2, centre.y - Radius * px - size.y / 2, size.x, size.y}, *Texture);
    }
    host::Gui::setMatrix(previousMatrix);
    host::Gui::setColor(previous);
}
