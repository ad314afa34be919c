#pragma once
// The steps every activity controller repeats as the player moves from one tool to the next:
// retire the finished tool, enable the next one, move the hint on, flash the level screen's
// activity-complete marker, pause the sound controller's Looper. A missing piece (a tool field
// left empty, a tool without an Image, no hint manager, no level screen) is one error line
// "<Type> on '<path>': ..." (Component::logError) naming the controller, and only that one step is left out, so a
// broken reference never blocks the rest of the level.
//
// A retired tool with a ToolController set to BounceBack glides home by itself once its drag
// component is gone; the helper does not move it.

#include <string>

namespace engine {
class Component;
class GameObject;
class ObjectRef;
}  // namespace engine

namespace gameplay {

class ActivitySteps {
public:
    /// `owner` is the activity controller: errors are reported in its name.
    explicit ActivitySteps(engine::Component& owner) : owner_(owner) {}

    /// The tool in `ref`; null with an error naming `field` when the field is empty or its
    /// object is gone.
    engine::GameObject* tool(const engine::ObjectRef& ref, const char* field) const;

    /// Touch-target flag off and UIDragObject destroyed: the tool can no longer be taken.
    void retireTool(const engine::ObjectRef& ref, const char* field) const;
    /// UIDragObject added (a tool that already has one keeps its one) and touch-target flag on.
    void enableTool(const engine::ObjectRef& ref, const char* field) const;

    /// The raycast-target flag of the tool's Image.
    void setTouchTarget(const engine::ObjectRef& ref, const char* field, bool on) const;
    void addDrag(const engine::ObjectRef& ref, const char* field) const;
    void removeDrag(const engine::ObjectRef& ref, const char* field) const;

    /// Hides every hint shown so far and shows `picture`, so the hint panel shows only the
    /// current tool.
    void moveHint(int picture) const;
    void showHint(int picture) const;
    void hideHints() const;

    /// The level screen's activity-complete marker, through LevelSignals.
    void showActivityComplete() const;
    /// The level screen's celebration, through LevelSignals.
    void showCelebration() const;
    /// Pauses SoundController.instance.Looper.
    void pauseLooper() const;

    void error(const std::string& text) const;

private:
    void touchTarget(engine::GameObject& tool, const char* field, bool on) const;
    static void addDragTo(engine::GameObject& tool);

    engine::Component& owner_;
};

}  // namespace gameplay
