#pragma once
// The built-in player: plays the current level through the pointer, as a person's finger would.
// It presses on the current tool (the one that carries a UIDragObject with its collider enabled
// and its picture touchable), drags it at a person's speed along a path that brings the tool's
// tip over what the tip works on (ToolTip::targets), working each target as the tip says: passing
// over it, staying on it, or going over and off it again until it is done, nearest first or in the
// tip's order. It lets go when the tool is retired.
// It never calls game code: everything it learns comes from the scene, so a new level or variant
// needs no new player code as long as its tips say what they react to.

#include <cstddef>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object_ref.h"
#include "engine/core/world_system.h"
#include "gameplay/tools/tool_tip.h"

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
    float passSeconds = 0.3f;        ///< time on a target per pass when its tip names none
    float recheckSeconds = 0.2f;     ///< how often a target being stayed on is checked for done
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
    /// Builds ahead what planning the strokes of the tools under `tools` reads and fills.
    void prepareForTips(const engine::GameObject& tools);
    void release();
    /// Plans the next stroke: pointer positions (world) through the targets the tip names.
    bool planStroke(engine::GameObject& tool, engine::GameObject& tip);
    /// Whether the tip still lists `target` (its work is not done).
    bool stillListed(engine::GameObject& tip, const engine::GameObject* target);
    engine::Vec2 grabOffset(engine::GameObject& tool) const;

    /// A point of a stroke: where the pointer goes, and how long it stays there working `target`.
    struct StrokePoint {
        engine::Vec2 pointer;
        engine::ObjectRef target;
        float hold = 0.0f;  ///< seconds; negative: until the target is done
    };

    engine::World& world_;
    Settings settings_;
    bool running_ = false;
    Phase phase_ = Phase::Waiting;
    double waitUntil_ = 0.0;
    double idleSince_ = -1.0;
    engine::ObjectRef tool_;
    engine::ObjectRef preparedFor_;  ///< the tools' parent prepareForTips() last ran for
    double nextToolSearch_ = 0.0;
    std::vector<StrokePoint> stroke_;  ///< pointer world positions still to visit, in order
    size_t strokeNext_ = 0;
    bool holding_ = false;  ///< staying on stroke_[strokeNext_]
    double holdUntil_ = 0.0;
    double nextRecheck_ = 0.0;
    engine::ObjectRef lastDwelt_;  ///< stayed on last, for a limited time: the next stay goes elsewhere
    engine::Vec2 pointerWorld_;
    size_t presses_ = 0;
    std::vector<TipTarget> targets_;  // scratch
    std::vector<TipTarget> order_;    // scratch
    std::string line_;                // scratch for log lines
};

}  // namespace gameplay
