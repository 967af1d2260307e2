/*
 * Simulates particles on the CPU and turns them into quads. advance works out how many particles
 * the rate and the bursts owe, spawns them, then moves and ages the live ones and drops the
 * expired; buildGeometry turns what is left into vertices for one camera. Emission can end while
 * playing_ stays set until the last particle is gone, and paused_ halts both emission and motion.
 */
#include "host/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "host/core/Transform.h"
#include "host/render/QualitySettings.h"
#include "host/render/RenderReflect.h"
#include "host/render/TextureLibrary.h"

namespace host {

namespace {

// Systems get 1, 2, 3 and so on in order of construction, so two alike systems differ, while the
// same order of construction gives the same seeds again.
std::uint32_t nextSeed() {
    static std::uint32_t seed = 1;
    return seed++;
}

// One instance serves every system that keeps the default, so an edit to it shows in all of them.
const std::shared_ptr<Material>& defaultParticleMaterial() {
    static const std::shared_ptr<Material> material = [] {
        auto m = std::make_shared<Material>(Color(1.0f), TextureLibrary::get("textures/particle"));
        m->setName("default particle");
        m->shading = Material::Shading::Unlit;
        m->blend = Material::Blend::Alpha;
        m->castShadows = false;
        return m;
    }();
    return material;
}

}  // namespace

ParticleSystem::ParticleSystem() : randomSeed(nextSeed()) {
    random_.seed(randomSeed);
    castShadows = false;
    setSharedMaterial(defaultParticleMaterial());
}

float ParticleSystem::random01() { return std::uniform_real_distribution<float>(0.0f, 1.0f)(random_); }

void ParticleSystem::play() {
    // The cycle restarts only if emission had stopped. On a system that is merely paused, this
    // keeps the cycle position and resumes.
    if (!playing_ || !emitting_) {
        cycleTime_ = 0.0f;
        emitDebt_ = 0.0f;
    }
    playing_ = true;
    emitting_ = true;
    paused_ = false;
}

void ParticleSystem::stop(bool clear) {
    emitting_ = false;
    if (clear) {
        particles_.clear();
        playing_ = false;
    }
}

void ParticleSystem::OnEnable() {
    Renderer::OnEnable();
    // randomSeed may have been changed since the constructor used it, so the first enable seeds
    // again. Later enables carry on the sequence, and a reused effect varies.
    if (!awoke_) {
        awoke_ = true;
        random_.seed(randomSeed);
    }
    // Pooled effects are re-enabled for every reuse: each enable plays afresh.
    if (playOnAwake) {
        stop(true);
        play();
    }
}

void ParticleSystem::emit(int count) { spawn(count); }

void ParticleSystem::spawn(int count) {
    const Transform* t = transform();
    bool local = simulationSpace == Space::Local || !t;
    // Particles beyond maxParticles are dropped, not owed to a later step.
    for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) {
        // A direction inside the cone around +z, uniform over the cap's area.
        float cosMax = std::cos(glm::radians(std::clamp(coneAngle, 0.0f, 180.0f)));
        // On a unit sphere equal steps in z cover equal areas, so a uniform z in cosMax..1 spreads
        // directions evenly. At 180 degrees cosMax is -1 and z covers the whole sphere.
        float z = 1.0f - random01() * (1.0f - cosMax);
        float ring = std::sqrt(std::max(0.0f, 1.0f - z * z));
        float phi = random01() * 2.0f * math::kPi;
        Vec3 direction{ring * std::cos(phi), ring * std::sin(phi), z};
        Vec3 offset = shapeRadius > 0.0f ? direction * (shapeRadius * random01()) : Vec3(0.0f);
        // The lower limit on lifetime keeps buildGeometry's age / lifetime from dividing by zero.
        Particle p{offset, direction * startSpeed, 0.0f, std::max(startLifetime, 1e-3f)};
        // World particles take the object's pose once, here, and then stay behind when it moves.
        // Local ones remain in object space until buildGeometry transforms them.
        if (!local) {
            p.position = t->position() + t->rotation() * offset;
            p.velocity = t->rotation() * p.velocity;
        }
        particles_.push_back(p);
    }
}

void ParticleSystem::advance(float dt, double /*now*/) {
    if (paused_) return;
    if (isEmitting()) {
        float density = QualitySettings::current().particleDensity;
        float cycle = std::max(duration, 1e-3f);
        float before = cycleTime_;
        cycleTime_ += dt;
        // The fraction carries over between steps: 10 particles/s at density 1 and 0.016 s steps
        // owes 0.16 a step, so the first particle appears on the seventh, leaving 0.12.
        emitDebt_ += emissionRate * density * dt;
        int owed = static_cast<int>(emitDebt_);
        emitDebt_ -= static_cast<float>(owed);
        // Summed float steps fall a hair short of a whole cycle; 0.1 ms of slack ends it on time.
        constexpr float slack = 1e-4f;  // s
        bool wrapped = looping && cycleTime_ >= cycle - slack;
        // A time of 4.99995 in a 5 s cycle gives 0.00005 after fmod and a negative value once the
        // slack is taken off, which max turns into 0.
        if (wrapped) cycleTime_ = std::max(0.0f, std::fmod(cycleTime_ + slack, cycle) - slack);
        for (const Burst& b : bursts) {
            // A wrapped step covers two pieces, the end of the old cycle and the start of the new
            // one: going from 4.9 to 0.1 fires bursts at 4.95 and at 0.05.
            bool due = wrapped ? (b.time >= before || b.time < cycleTime_) : (b.time >= before && b.time < cycleTime_);
            // Density thins a burst but leaves at least one particle: 10 at density 0.25 rounds to
            // 3, and 1 still gives 1.
            if (due && b.count > 0) owed += std::max(1, static_cast<int>(std::lround(b.count * density)));
        }
        spawn(owed);
        if (!looping && cycleTime_ >= cycle - slack) emitting_ = false;
    }
    Vec3 gravity = Vec3(0.0f, -9.81f, 0.0f) * gravityModifier;
    // Particles spawned in this step also move and age by the full dt.
    for (Particle& p : particles_) {
        p.age += dt;
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
    if (!emitting_ && particles_.empty()) playing_ = false;
}

void ParticleSystem::buildGeometry(const CameraView& view, std::vector<DynamicVertex>& vertices,
                                   std::vector<std::uint32_t>& indices) {
    if (particles_.empty()) return;
    const Transform* t = transform();
    bool local = simulationSpace == Space::Local && t;
    // Rebuilding up from forward and right makes the quad square to the view direction.
    Vec3 right = math::normalized(glm::cross(view.up, view.forward));
    Vec3 up = math::normalized(glm::cross(view.forward, right));
    Color tint = sharedMaterial() ? sharedMaterial()->colour : Color(1.0f);
    for (const Particle& p : particles_) {
        float f = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
        float half = 0.5f * startSize * (1.0f + (endSizeFactor - 1.0f) * f);
        Color colour = (startColor + (endColor - startColor) * f) * tint;
        Vec3 centre = local ? t->transformPoint(p.position) : p.position;
        // The lists may already hold vertices, so this quad's indices start at the current size.
        auto base = static_cast<std::uint32_t>(vertices.size());
        Vec3 r = right * half;
        Vec3 u = up * half;
        vertices.push_back({centre - r + u, {0.0f, 0.0f}, colour});
        vertices.push_back({centre + r + u, {1.0f, 0.0f}, colour});
        vertices.push_back({centre + r - u, {1.0f, 1.0f}, colour});
        vertices.push_back({centre - r - u, {0.0f, 1.0f}, colour});
        indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
}

void ParticleSystem::Burst::reflect(Reflector<Burst>& r) {
    r.field("time", &Burst::time).field("count", &Burst::count);
}

void ParticleSystem::reflect(Reflector<ParticleSystem>& r) {
    using P = ParticleSystem;
    r.base<Renderer>().field("duration", &P::duration).field("looping", &P::looping);
    r.field("playOnAwake", &P::playOnAwake).field("startLifetime", &P::startLifetime);
    r.field("startSpeed", &P::startSpeed).field("startSize", &P::startSize).field("endSizeFactor", &P::endSizeFactor);
    r.field("startColor", &P::startColor).field("endColor", &P::endColor);
    r.field("gravityModifier", &P::gravityModifier).field("emissionRate", &P::emissionRate).field("bursts", &P::bursts);
    r.field("coneAngle", &P::coneAngle).field("shapeRadius", &P::shapeRadius).field("maxParticles", &P::maxParticles);
    r.field("simulationSpace", &P::simulationSpace).field("randomSeed", &P::randomSeed);
}

}  // namespace host
