#pragma once
// The built-in player: plays the current level through the pointer, as a person's finger would.
// It presses on the current tool (the one that carries a UIDragObject with its collider enabled
// and its picture touchable), drags it at a person's speed along a path that brings the tool's
// tip over what the tip reacts to (ToolTip::targetTags), and lets go when the tool is retired.
// It never calls game code: everything it learns comes from the scene, so a new level or variant
// needs no new player code as long as its tips say what they react to.

#include <cstddef>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object_ref.h"
#include "engine/core/world_system.h"

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace gameplay {

struct AutoplaySettings {
    float pixelsPerSecond = 900.0f;  ///< a steady finger sweep
    float pauseSeconds = 0.35f;      ///< between letting go of one tool and taking the next
    int targetsPerStroke = 16;       ///< how far ahead one stroke is planned
    float giveUpSeconds = 3.0f;      ///< holding a tool with nothing left to reach
};

class Autoplayer : public engine::WorldSystem {
public:
    /// Before pointer input handles the frame's events, so each move lands in the same frame.
    static constexpr int kOrder = -900;
    using Settings = AutoplaySettings;

    explicit Autoplayer(engine::World& world);
    int order() const override { return kOrder; }

    void start(Settings settings = Settings{});
    void stop();
    bool running() const { return running_; }
    /// Presses made so far (one per tool taken, more if a tool had to be taken again).
    size_t presses() const { return presses_; }

    void beforeUpdate(engine::World& world) override;

private:
    enum class Phase { Waiting, Holding };

    engine::GameObject* currentTool();
    engine::GameObject* findTool() const;
    bool isUsableTool(const engine::GameObject& tool) const;
    /// The tip (a ToolTip component's object) under `tool`, or null.
    engine::GameObject* tipOf(engine::GameObject& tool) const;
    bool pressOn(engine::GameObject& tool);
    void release();
    /// Plans the next stroke: pointer positions (world) through the nearest targets.
    bool planStroke(engine::GameObject& tool, engine::GameObject& tip);
    void collectTargets(const std::vector<std::string>& tags, std::vector<engine::Vec2>& out) const;
    engine::Vec2 grabOffset(engine::GameObject& tool) const;

    engine::World& world_;
    Settings settings_;
    bool running_ = false;
    Phase phase_ = Phase::Waiting;
    double waitUntil_ = 0.0;
    double idleSince_ = -1.0;
    engine::ObjectRef tool_;
    double nextToolSearch_ = 0.0;
    std::vector<engine::Vec2> stroke_;  ///< pointer world positions still to visit, in order
    size_t strokeNext_ = 0;
    engine::Vec2 pointerWorld_;
    size_t presses_ = 0;
    std::vector<engine::Vec2> targets_;  // scratch
};

}  // namespace gameplay
