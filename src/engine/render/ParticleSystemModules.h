#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/MinMaxCurve.h"
#include "engine/render/MinMaxGradient.h"
#include "engine/render/ParticleShape.h"

namespace engine {

// The settings of a particle system, grouped in modules as effect artists know them. A system
// derives them, so it can be made with every module in place before it wakes (templates do).
struct ParticleSystemModules {
    enum class SimulationSpace { Local = 0, World = 1 };
    enum class StopBehavior { StopEmittingAndClear = 0, StopEmitting = 1 };

    struct MainModule {
        float duration = 5.0f;  // at least 0.05
        bool loop = true;
        MinMaxCurve startDelay = 0.0f;
        MinMaxCurve startLifetime = 5.0f;
        MinMaxCurve startSpeed = 5.0f;
        MinMaxCurve startSize = 1.0f;
        MinMaxCurve startRotation = 0.0f;  // degrees
        MinMaxGradient startColor;
        // Times the world's gravity, 9.81 units per second squared downwards.
        MinMaxCurve gravityModifier = 0.0f;
        SimulationSpace simulationSpace = SimulationSpace::Local;
        float simulationSpeed = 1.0f;
        bool useUnscaledTime = false;
        int maxParticles = 1000;
        bool playOnAwake = true;
    };
    // `count` particles at `time` seconds into each cycle, then `cycleCount` - 1 more times
    // every `repeatInterval` seconds (`cycleCount` 0: for the rest of the cycle); each time
    // with `probability`.
    struct Burst {
        float time = 0.0f;
        MinMaxCurve count = 30.0f;
        int cycleCount = 1;
        float repeatInterval = 0.01f;
        float probability = 1.0f;
    };
    struct EmissionModule {
        bool enabled = true;
        MinMaxCurve rateOverTime = 10.0f;  // particles per second, over the cycle
        std::vector<Burst> bursts;
    };
    // Start colour times this, over each particle's life.
    struct ColorOverLifetimeModule {
        bool enabled = false;
        MinMaxGradient color;
    };
    // Start size times this, over each particle's life.
    struct SizeOverLifetimeModule {
        bool enabled = false;
        MinMaxCurve size = 1.0f;
    };
    // Added to each particle's own velocity, over its life.
    struct VelocityOverLifetimeModule {
        bool enabled = false;
        MinMaxCurve x, y, z;
        SimulationSpace space = SimulationSpace::Local;
    };
    // Degrees per second, over each particle's life.
    struct RotationOverLifetimeModule {
        bool enabled = false;
        MinMaxCurve z = 45.0f;
    };

    MainModule main;
    EmissionModule emission;
    ParticleShape shape;
    ColorOverLifetimeModule colorOverLifetime;
    SizeOverLifetimeModule sizeOverLifetime;
    VelocityOverLifetimeModule velocityOverLifetime;
    RotationOverLifetimeModule rotationOverLifetime;
    // Used at each start from the beginning; with `useAutoRandomSeed` a new one is drawn from
    // the engine's random source (engine::Random) first.
    uint32_t randomSeed = 0;
    bool useAutoRandomSeed = true;
};

}  // namespace engine
