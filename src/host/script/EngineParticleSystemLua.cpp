/*
 * Exposes particle systems to Lua: the component itself, the value types that hold its settings,
 * and the enums those use. One entry point registers the classes through a helper for each, and a
 * second registers the enums. Settings travel as copies: a script reads main or emission, edits
 * that value and assigns it back before the system sees any change. Arguments a script may leave
 * out arrive as std::optional and get their defaults in the lambdas.
 */
#include <optional>

#include "engine/render/ParticleSystem.h"
#include "host/script/ComponentClass.h"
#include "host/script/EngineLua.h"
#include "lua/EnumBuilder.h"

namespace host {

namespace {

using engine::MinMaxCurve;
using engine::ParticleSystem;
using Burst = ParticleSystem::Burst;
using EmissionModule = ParticleSystem::EmissionModule;
using MainModule = ParticleSystem::MainModule;
using StopBehavior = ParticleSystem::StopBehavior;

// Fills in a flag that the script left out. An explicit false counts as a value and is kept:
// Or(false, true) is false, while an empty optional with the same fallback gives true.
bool Or(std::optional<bool> value, bool fallback) {
    return value.value_or(fallback);
}

// The playback calls are wrapped in lambdas because a member function pointer carries no default
// arguments; withChildren falls back to true in each of them. main and emission return by value,
// so writing p.main.loop = false in a script changes only a temporary copy. The working order is
// to store p.main in a local, set loop on it, then assign the local to p.main.
void RegisterSystem(lua::State& s) {
    ComponentClass<ParticleSystem>(
        s, "Engine.ParticleSystem",
        "Emits and moves particles; plays from its start each time its object becomes active.")
        .Method("Play",
                [](ParticleSystem& p, std::optional<bool> children) { p.Play(Or(children, true)); },
                {"Starts it from its beginning, or resumes it when paused.", {"withChildren"}})
        .Method(
            "Stop",
            [](ParticleSystem& p, std::optional<bool> children, std::optional<StopBehavior> how) {
                // With both arguments left out this is Stop(true, StopEmitting), so particles
                // already in flight finish their lives. Clearing them has to be asked for with
                // StopEmittingAndClear.
                p.Stop(Or(children, true), how.value_or(StopBehavior::StopEmitting));
            },
            {"Stops emitting; the particles live on unless told to clear.",
             {"withChildren", "stopBehavior"}})
        .Method(
            "Pause",
            [](ParticleSystem& p, std::optional<bool> children) { p.Pause(Or(children, true)); },
            {"Holds the particles where they are.", {"withChildren"}})
        .Method(
            "Clear",
            [](ParticleSystem& p, std::optional<bool> children) { p.Clear(Or(children, true)); },
            {"Removes the particles.", {"withChildren"}})
        .Method(
            "Simulate",
            [](ParticleSystem& p, float t, std::optional<bool> children,
               std::optional<bool> restart) {
                // Since restart defaults to true, two calls of Simulate(0.5) both begin again and
                // end at 0.5 seconds, not 1. To advance step by step a script passes false as the
                // third argument, after the one for the children.
                p.Simulate(t, Or(children, true), Or(restart, true));
            },
            {"Steps t seconds at once, from the beginning unless restart is false, then pauses.",
             {"t", "withChildren", "restart"}})
        .Method("IsAlive",
                [](const ParticleSystem& p, std::optional<bool> children) {
                    // The question includes the children by default, like the other calls; false
                    // limits it to this system.
                    return p.IsAlive(Or(children, true));
                },
                {"Playing, or holding live particles.", {"withChildren"}})
        .Property("isPlaying", &ParticleSystem::isPlaying,
                  "Playing, its start delay and its last particles' lives included.")
        .Property("isStopped", &ParticleSystem::isStopped, "Stopped, with no particles.")
        .Property("isPaused", &ParticleSystem::isPaused, "Paused.")
        .Property("isEmitting", &ParticleSystem::isEmitting, "Playing and emitting.")
        .Property("particleCount", &ParticleSystem::particleCount, "Live particles.")
        .Property("time", &ParticleSystem::time, "Seconds into the current cycle.")
        .Property(
            "randomSeed", [](const ParticleSystem& p) { return p.randomSeed; },
            [](ParticleSystem& p, uint32_t seed) { p.randomSeed = seed; },
            "The seed of its particles, drawn at each start while useAutoRandomSeed.")
        .Property(
            "useAutoRandomSeed", [](const ParticleSystem& p) { return p.useAutoRandomSeed; },
            [](ParticleSystem& p, bool automatic) { p.useAutoRandomSeed = automatic; },
            "Whether each start draws a new seed from the engine's random source.")
        .Property(
            "main", [](const ParticleSystem& p) { return p.main; },
            [](ParticleSystem& p, const MainModule& m) { p.main = m; },
            "A copy of its main settings; assign it back to change them.")
        .Property(
            "emission", [](const ParticleSystem& p) { return p.emission; },
            [](ParticleSystem& p, const EmissionModule& e) { p.emission = e; },
            "A copy of its emission settings; assign it back to change them.");
}

// The fields belong to a detached copy, so editing them affects no system until the value is
// assigned to a system's main property. They are bound directly to the members, and this binding
// does no range checking of its own, for duration or for maxParticles.
void RegisterMainModule(lua::State& s) {
    lua::ValueClass<MainModule>(s, "Engine.ParticleSystem.MainModule",
                                "A particle system's main settings, copied.")
        .Field("duration", &MainModule::duration, "Seconds a cycle, at least 0.05.")
        .Field("loop", &MainModule::loop, "Whether a cycle follows the last.")
        .Field("startDelay", &MainModule::startDelay, "Seconds before the first cycle.")
        .Field("startLifetime", &MainModule::startLifetime, "Seconds a particle lives.")
        .Field("startSpeed", &MainModule::startSpeed, "Units a second at emission.")
        .Field("startSize", &MainModule::startSize, "Size at emission.")
        .Field("startRotation", &MainModule::startRotation, "Degrees at emission, clockwise.")
        .Field("gravityModifier", &MainModule::gravityModifier, "Times the world's gravity.")
        .Field("simulationSpace", &MainModule::simulationSpace,
               "Whether particles move with the object (Local) or stay behind (World).")
        .Field("simulationSpeed", &MainModule::simulationSpeed, "How fast it runs; 1 is normal.")
        .Field("useUnscaledTime", &MainModule::useUnscaledTime,
               "Runs on unscaled time, so also while the time scale is 0.")
        .Field("maxParticles", &MainModule::maxParticles, "Live particles at most.")
        .Field("playOnAwake", &MainModule::playOnAwake,
               "Starts over when its object becomes active, stops and clears when inactive.");
}

// As with the main settings, edits stay in the copy. New bursts therefore reach a system only once
// the module that holds them has been assigned to its emission property.
void RegisterEmissionModule(lua::State& s) {
    lua::ValueClass<EmissionModule>(s, "Engine.ParticleSystem.EmissionModule",
                                    "A particle system's emission settings, copied.")
        .Field("enabled", &EmissionModule::enabled, "Whether it emits at all.")
        .Field("rateOverTime", &EmissionModule::rateOverTime, "Particles a second.")
        .Field("bursts", &EmissionModule::bursts, "Its bursts, a sequence of Burst values.");
}

// The short constructor leaves the repeat settings at the defaults of the engine type, and
// probability has no constructor argument, so it is set through its field. With time 1, count 10,
// cycleCount 3 and repeatInterval 0.5, the burst is due at 1, 1.5 and 2 seconds into the cycle,
// for up to 30 particles. count is itself a MinMaxCurve, so it may be a range instead of a fixed
// number.
void RegisterBurst(lua::State& s) {
    lua::ValueClass<Burst>(s, "Engine.ParticleSystem.Burst",
                           "A number of particles at once, at a time into each cycle.")
        .Constructor<float, MinMaxCurve>({"count particles at time.", {"time", "count"}})
        .Constructor<float, MinMaxCurve, int, float>(
            {"Repeated cycleCount times, interval seconds apart.",
             {"time", "count", "cycleCount", "repeatInterval"}})
        .Field("time", &Burst::time, "Seconds into the cycle.")
        .Field("count", &Burst::count, "Particles each time.")
        .Field("cycleCount", &Burst::cycleCount, "Times it fires; 0 for the rest of the cycle.")
        .Field("repeatInterval", &Burst::repeatInterval, "Seconds between its times.")
        .Field("probability", &Burst::probability, "Chance that it fires each time.");
}

// The constant property is a shorthand over the other fields. It reads constantMax, so a value
// made from 2 and 5 reports 5; assigning 3 replaces the whole value with MinMaxCurve(3), and the
// earlier range and mode are lost. Writing constantMin or constantMax directly leaves mode as it
// was, so mode must be set as well when the kind of value is to change.
void RegisterMinMaxCurve(lua::State& s) {
    lua::ValueClass<MinMaxCurve>(s, "Engine.ParticleSystem.MinMaxCurve",
                                 "A particle value: a constant or a random pick between two.")
        .Constructor<float>({"A constant.", {"constant"}})
        .Factory([](float min, float max) { return MinMaxCurve::Between(min, max); },
                 {"A random pick between two constants.", {"min", "max"}})
        .Field("mode", &MinMaxCurve::mode, "Which kind of value it is.")
        .Field("constantMin", &MinMaxCurve::constantMin, "The lower constant.")
        .Field("constantMax", &MinMaxCurve::constantMax, "The upper constant.")
        .Property(
            "constant", [](const MinMaxCurve& c) { return c.constantMax; },
            [](MinMaxCurve& c, float v) { c = MinMaxCurve(v); },
            "The constant; setting it makes the value that constant.");
}

}  // namespace

// Covers the classes only. The enum values that Stop, simulationSpace and mode work with come from
// RegisterEngineParticleSystemEnums, so scripts need both to have run before they can use those
// names.
void RegisterEngineParticleSystem(lua::State& s) {
    RegisterSystem(s);
    RegisterMainModule(s);
    RegisterEmissionModule(s);
    RegisterBurst(s);
    RegisterMinMaxCurve(s);
}

void RegisterEngineParticleSystemEnums(lua::State& s) {
    lua::Enum<ParticleSystem::SimulationSpace>(s, "Engine.ParticleSystemSimulationSpace",
                                               "Where particles move.")
        .Value("Local", ParticleSystem::SimulationSpace::Local)
        .Value("World", ParticleSystem::SimulationSpace::World);
    // StopEmitting is also what Stop uses when a script names no behaviour.
    lua::Enum<StopBehavior>(s, "Engine.ParticleSystemStopBehavior", "What Stop does.")
        .Value("StopEmittingAndClear", StopBehavior::StopEmittingAndClear)
        .Value("StopEmitting", StopBehavior::StopEmitting);
    // These are the values of a MinMaxCurve's mode field.
    lua::Enum<MinMaxCurve::Mode>(s, "Engine.ParticleSystemCurveMode", "Kinds of particle value.")
        .Value("Constant", MinMaxCurve::Mode::Constant)
        .Value("Curve", MinMaxCurve::Mode::Curve)
        .Value("TwoConstants", MinMaxCurve::Mode::TwoConstants);
}

}  // namespace host
