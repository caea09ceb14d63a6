/*
 * Provides a behaviour that turns lifecycle callbacks into lines of text, so a test can compare
 * the order of calls across several objects in one list.
 */
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"

namespace enginetest {

// A behaviour that writes "<tag>.<Event>" for each lifecycle call into a shared journal.
class Recorder : public engine::Behaviour {
  public:
    explicit Recorder(std::vector<std::string>& journal, std::string tag)
        : journal_(journal), tag_(std::move(tag)) {}

    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override {
        Note("Update");
        // The event is noted before the hook runs, so entries the hook causes come after this
        // Update. The check is needed because calling an empty std::function throws.
        if (onUpdate) onUpdate();
    }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void OnApplicationPause(bool paused) override { Note(paused ? "Pause(true)" : "Pause(false)"); }
    void OnApplicationFocus(bool focused) override {
        Note(focused ? "Focus(true)" : "Focus(false)");
    }
    void OnApplicationQuit() override { Note("Quit"); }

    std::function<void()> onUpdate;

  private:
    void Note(const char* event) { journal_.push_back(tag_ + "." + event); }

    // Held by reference, so the journal must outlive every recorder writing to it, including any
    // OnDestroy call made late in a test.
    std::vector<std::string>& journal_;
    std::string tag_;
};

}  // namespace enginetest
