/*
 * Logs hooks as text, so that a test can compare the order of calls across several components in
 * one vector. Each override goes through put(), so tag "a" and hook "start" give "a.start".
 */
#pragma once

#include <string>
#include <vector>

#include "host/core/World.h"

// Appends "<name>.<hook>" to a shared log for every hook the frame loop calls.
class Recorder : public host::Behaviour {
public:
    Recorder(std::vector<std::string>& log, std::string tag) : log_(log), tag_(std::move(tag)) {}

    void OnCreate() override { put("create"); }
    void OnEnable() override { put("enable"); }
    void OnStart() override { put("start"); }
    void OnPhysicsStep() override { put("physics"); }
    void OnUpdate() override { put("update"); }
    void OnLateUpdate() override { put("late"); }
    void OnGui() override { put("gui"); }
    void OnDisable() override { put("disable"); }
    void OnDestroy() override { put("destroy"); }

    // Not a frame hook: it is reached by name through methods().
    void Ping() { put("ping"); }
    const host::MethodTable& methods() const override {
        static const host::MethodTable table = host::MethodTable::of<Recorder>({{"Ping", &Recorder::Ping}});
        return table;
    }

private:
    void put(const char* hook) { log_.push_back(tag_ + "." + hook); }
    // Held by reference, so the vector must outlive the component.
    std::vector<std::string>& log_;
    std::string tag_;
};
