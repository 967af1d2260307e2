#pragma once

#include <cstdint>
#include <random>
#include <vector>

#include "host/render/Renderer.h"

namespace host {

template <class T>
class Reflector;

// CPU particles drawn as camera-facing quads with the renderer's material (default: the
// "particle" texture, alpha-blended). Emits continuously at emissionRate and in bursts while
// playing; each particle lives startLifetime, moving from a cone around the object's +z.
// The quality level's particle density thins emission. Randomness is the system's own seeded
// source, so effects never disturb the game's random sequence.
class ParticleSystem final : public Renderer {
public:
    struct Burst {
        float time = 0.0f;  // s into the cycle
        int count = 10;

        static void reflect(Reflector<Burst>& r);  // time, count
    };
    enum class Space { World, Local };

    ParticleSystem();

    float duration = 5.0f;  // s of one cycle
    bool looping = true;
    bool playOnAwake = true;
    float startLifetime = 1.0f;  // s
    float startSpeed = 5.0f;     // m/s
    float startSize = 1.0f;      // m
    float endSizeFactor = 1.0f;  // size multiplier at the end of life
    Color startColor{1.0f};
    Color endColor{1.0f, 1.0f, 1.0f, 0.0f};
    float gravityModifier = 0.0f;  // times 9.81 m/s^2 downwards
    float emissionRate = 10.0f;    // particles/s while playing
    std::vector<Burst> bursts;
    float coneAngle = 25.0f;   // degrees, half-angle around +z; 180 = every direction
    float shapeRadius = 0.0f;  // m, emission from a sphere of this radius
    int maxParticles = 1000;
    Space simulationSpace = Space::World;
    std::uint32_t randomSeed;  // set per system at construction

    // Fields in content files: every setting above by its name, and Renderer's.
    static void reflect(Reflector<ParticleSystem>& r);

    void play();
    // Stops emitting; clear also removes the live particles.
    void stop(bool clear = false);
    void pause() { paused_ = true; }
    void clear() { particles_.clear(); }
    void emit(int count);
    bool isPlaying() const { return playing_ && !paused_; }
    bool isEmitting() const { return emitting_ && playing_ && !paused_; }
    bool isAlive() const { return isEmitting() || !particles_.empty(); }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    float time() const { return cycleTime_; }

    void OnEnable() override;
    void advance(float dt, double now) override;
    void buildGeometry(const CameraView& view, std::vector<DynamicVertex>& vertices,
                       std::vector<std::uint32_t>& indices) override;

private:
    struct Particle {
        Vec3 position;
        Vec3 velocity;
        float age;
        float lifetime;
    };
    void spawn(int count);
    float random01();

    std::vector<Particle> particles_;
    std::mt19937 random_;
    float cycleTime_ = 0.0f;
    float emitDebt_ = 0.0f;  // particles owed by the rate, fractional
    bool playing_ = false;
    bool paused_ = false;
    bool emitting_ = false;
    bool awoke_ = false;
};

}  // namespace host
