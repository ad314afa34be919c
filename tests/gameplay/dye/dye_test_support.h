/*
 * Builds a dye level as JSON text, loads it into a test world and moves the tools about in it. The
 * small functions each write one kind of object, and scene() joins them into the full text with
 * the names and paths the managers refer to. DyeLevel loads that text, wires the global screen,
 * signal and sound objects to it, and takes them down again at the end. Steps are then driven by
 * placing a tool's tip on a target and running frames, while progress is read from the marker's
 * journal, the console and the objects themselves.
 */
#pragma once
// A small dye level for the dye tests: the level screen's marker and celebration, the sound
// controller's looper, the hints, and a variant with a brush, a shower and a dryer whose tips are
// moved over locks, streaks and zones, so that every step follows real trigger notifications.

#include <algorithm>
#include <memory>
#include <string>

#include "core/level_signals.h"
#include "core/sound_controller.h"
#include "engine/assets/assets.h"
#include "engine/core/game_object.h"
#include "engine/core/process_state.h"
#include "engine/core/transform.h"
#include "engine/ui/image.h"
#include "gameplay/dye/dye_char_manager.h"
#include "gameplay/shave/shave_test_support.h"
#include "screens/uin_controller.h"
#include "support/test_world.h"

namespace dye_test {

/// Where each kind of target sits: locks along y = 0, streaks along y = 2, zones far to the right.
inline std::string lockAt(int i) {
    // The picture sits on the parent and the tagged trigger on its child Hit. Locks are 1 apart
    // and their triggers 0.5 wide, so a brush tip of 0.2 centred on one lock does not reach the
    // next. The image starts with alpha 0.
    return R"({"name": "Lock)" + std::to_string(i) + R"(", "position": [)" + std::to_string(i) +
           R"(, 0], "components": [{"type": "Image", "sprite": "lock", "color": [1, 0, 0, 0], "raycastTarget": false}],
        "children": [{"name": "Hit", "tag": "DyeLock", "components": [
          {"type": "BoxCollider2D", "size": [0.5, 0.5], "isTrigger": true}, {"type": "DyeingBrush"}]}]})";
}
inline std::string streakAt(int i) {
    // A streak keeps its picture, tag and trigger on one object, unlike a lock. Its Enable event
    // calls SterkSet, so the streak gets its picture when the cap is switched on, not when the
    // scene loads.
    return R"({"name": "Streak)" + std::to_string(i) + R"(", "tag": "DyeStreak", "position": [)" + std::to_string(i) +
           R"(, 2], "components": [{"type": "Image", "sprite": "lock", "color": [1, 1, 1, 0], "raycastTarget": false},
          {"type": "BoxCollider2D", "size": [0.5, 0.5], "isTrigger": true}, {"type": "DyeingBrush", "IsSterak": true},
          {"type": "TriggerEvents", "Enable": [{"target": "Level", "component": "DyeCharManager", "method": "SterkSet", "arg": "."}]}]})";
}
inline std::string zone(const char* name, int x, int y, const char* tag, const char* enter, const char* leave, int side,
                        bool active) {
    // The side goes into the text without quotes, so it is read as a number, and the same one is
    // given to both the enter and the leave method.
    const std::string s = std::to_string(side);
    return R"({"name": ")" + std::string(name) + R"(", "active": )" + (active ? "true" : "false") +
           R"(, "position": [)" + std::to_string(x) + ", " + std::to_string(y) + R"(], "components": [
          {"type": "BoxCollider2D", "size": [1, 1], "isTrigger": true},
          {"type": "TriggerEvents", "Tag": ")" +
           tag + R"(",
           "Trigger": [{"target": "Level", "component": "DyeCharManager", "method": ")" +
           enter + R"(", "arg": )" + s + R"(}],
           "TriggerExit": [{"target": "Level", "component": "DyeCharManager", "method": ")" +
           leave + R"(", "arg": )" + s + "}]}]}";
}
// Writes a tool at height -4. The dragged flag decides two things together, the raycast target and
// the UIDragObject, so an undragged tool lacks both. The extra text is pasted straight after the
// last component and must start with a comma unless it is empty; children is a list of objects
// without its brackets.
inline std::string tool(const char* name, int x, bool dragged, const std::string& extra, const std::string& children) {
    return R"({"name": ")" + std::string(name) + R"(", "position": [)" + std::to_string(x) + R"(, -4], "components": [
        {"type": "Image", "sprite": "tool", "raycastTarget": )" +
           (dragged ? "true" : "false") + R"(},
        {"type": "BoxCollider2D", "size": [0.4, 0.4]}, {"type": "Rigidbody2D", "bodyType": "Kinematic"})" +
           (dragged ? R"(, {"type": "UIDragObject"})" : "") + extra + R"(], "children": [)" + children + "]}";
}

/// The variant: `locks` locks, five streaks on the cap, the boy's level or the girl's.
inline std::string scene(int locks, bool boy, int colorId) {
    // The locks and streaks are joined first, as their lists are dropped into the middle of the
    // text below.
    std::string lockList, streakList;
    // The comma goes before every lock but the first, so no locks at all still gives a valid empty
    // list.
    for (int i = 0; i < locks; ++i) lockList += (i ? "," : "") + lockAt(i);
    // Here each streak has a leading comma, because the list follows the child Look inside the
    // cap.
    for (int i = 0; i < 5; ++i) streakList += "," + streakAt(i);
    // The same pair of switched-off animations goes on both the drying hair and the dryer, and
    // starts with a comma for the same reason as a tool's extra text.
    const char* anims = R"(, {"type": "SpriteAnimation", "enabled": false, "frames": ["a0"]},
                          {"type": "SpriteAnimation", "enabled": false, "frames": ["a1"]})";
    // Six styles make two colour sets, so colorId must be 0 or 1. The shower zones start inactive
    // and the dryer zones active. DryerTwo's tweens join end to end: (8, 8) to (4, 4), on to (4,
    // 3), then back to (8, 8). Services is inactive, which is why DyeLevel sets the instances by
    // hand.
    return std::string(R"({"templates": {
        "Picture": {"name": "Picture", "active": false, "components": [{"type": "Image", "raycastTarget": false}]}},
      "objects": [)") +
           gameplay_test::kCamera + R"(,
        {"name": "Services", "active": false, "components": [
          {"type": "UINController", "ActivityComplete": "Marker", "Celebration": "Celebration"},
          {"type": "SoundController", "Looper": "Looper", "Shower": "shower", "HairDryer": "dryer"}]},
        {"name": "Marker", "active": false, "components": [{"type": "Probe"}]},
        {"name": "Celebration", "active": false},
        {"name": "Looper", "components": [{"type": "AudioSource", "loop": true}]},
        {"name": "Hints", "components": [{"type": "HintCuttingManager",
          "PopUps": ["Canvas/Panel", "Canvas/Panel", "Canvas/Panel", "Canvas/Pictures"]}]},
        {"name": "Canvas", "children": [
          {"name": "Panel", "active": false},
          {"name": "Pictures", "children": [{"template": "Picture", "repeat": {"count": 12, "name": "P{i}"}}]}]},
        {"name": "Level", "components": [
          {"type": "DyeCharManager", "Brush": "./Brush", "DefaultHairStyle": "./DefaultHair", "DyeHairParent": "./DyeHair",
           "WetHairParent": "./WetHair", "DyeShower": "./Shower", "BubbleParent": "./Bubbles",
           "LeftShowerCollider": "./ShowerLeft", "RightShowerCollider": "./ShowerRight", "SterakCap": "./Cap",
           "DryerTwo": "./DryerTwo", "TimeToHairDrying": 2, "HairDryingParent": "./HairDrying", "HairDryer": "./Dryer",
           "DefaltHairDrying": "wet", "DefaltDryer": "tool", "isBoy": )" +
           (boy ? "true" : "false") + R"(, "Lips": "./Lips", "SmileSprite": "smile"},
          {"type": "GirlDyingManager", "styles": ["dry0", "final0", "streak0", "dry1", "final1", "streak1"], "ColorId": )" +
           std::to_string(colorId) + R"(,
           "TotalHairsToDye": )" +
           std::to_string(locks) + R"(, "ReqInner": "./Wish", "DyingManage": "."}],
         "children": [
          {"name": "DefaultHair"},
          {"name": "Wish", "components": [{"type": "Image", "raycastTarget": false}]},
          {"name": "WetHair", "components": [{"type": "Image", "sprite": "wet", "raycastTarget": false}]},
          {"name": "DyeHair", "components": [{"type": "Image", "sprite": "dyed", "enabled": false, "raycastTarget": false}],
           "children": [)" +
           lockList + R"(]},
          {"name": "Bubbles", "active": false, "components": [{"type": "Image", "enabled": false, "raycastTarget": false}],
           "children": [{"name": "B0", "components": [{"type": "Image", "color": [1, 1, 1, 0], "raycastTarget": false}]},
                        {"name": "B1", "components": [{"type": "Image", "color": [1, 1, 1, 0], "raycastTarget": false}]}]},
          {"name": "HairDrying", "active": false, "components": [{"type": "Image", "sprite": "wet", "raycastTarget": false})" +
           anims + R"(]},
          {"name": "Cap", "active": false, "children": [{"name": "Look"})" +
           streakList + R"(]},
          {"name": "Lips", "components": [{"type": "Image", "sprite": "mouth", "raycastTarget": false},
                                          {"type": "SpriteAnimation", "frames": ["mouth"]}]},
          )" +
           zone("ShowerRight", 10, 0, "ShowerHead", "OnEnterSideShower", "SetBoolDry", 0, false) + "," +
           zone("ShowerLeft", 12, 0, "ShowerHead", "OnEnterSideShower", "SetBoolDry", 1, false) + "," +
           zone("DryRight", 10, -6, "DryerNozzle", "OnEnterSide", "SetBoolDryer", 0, true) + "," +
           zone("DryLeft", 12, -6, "DryerNozzle", "OnEnterSide", "SetBoolDryer", 1, true) + "," +
           tool(
               "Brush", -8, true, "",
               R"({"name": "DyeBrushInner", "components": [{"type": "BoxCollider2D", "size": [0.2, 0.2], "isTrigger": true},
                   {"type": "TipTargets", "Tags": ["DyeLock", "DyeStreak"], "Gesture": "Passes"}]})") +
           "," +
           tool("Shower", -6, false, "",
                R"({"name": "Water", "active": false}, {"name": "Head", "tag": "ShowerHead", "components": [
                   {"type": "BoxCollider2D", "size": [0.2, 0.2], "isTrigger": true}, {"type": "TipTargets", "Gesture": "Dwell"}]})") +
           "," +
           tool("Dryer", -4, false, anims,
                R"({"name": "Nozzle", "tag": "DryerNozzle", "components": [
                   {"type": "BoxCollider2D", "size": [0.2, 0.2], "isTrigger": true}, {"type": "TipTargets", "Gesture": "Dwell"}]})") +
           R"(,
          {"name": "DryerTwo", "active": false, "position": [8, 8], "components": [
            {"type": "TweenPosition", "enabled": false, "from": [8, 8, 0], "to": [4, 4, 0], "duration": 1.0, "ignoreTimeScale": false,
             "onFinished": [{"target": "Level", "component": "DyeCharManager", "method": "DryerReached"}]},
            {"type": "TweenPosition", "enabled": false, "from": [4, 4, 0], "to": [4, 3, 0], "duration": 2.0, "ignoreTimeScale": false,
             "onFinished": [{"target": "Level", "component": "DyeCharManager", "method": "HairDryerTwoComplete"}]},
            {"type": "TweenPosition", "enabled": false, "from": [4, 3, 0], "to": [8, 8, 0], "duration": 1.0, "ignoreTimeScale": false}]}
        ]}]})";
}

/// The small dye level, loaded and past its first frame.
class DyeLevel {
public:
    explicit DyeLevel(int locks = 3, bool boy = false, int colorId = 1) {
        // Static state and the probe's journal outlive a single test, so both are cleared before
        // the new world exists. Old onEnable entries would otherwise be counted as markers of this
        // level.
        engine::ProcessState::resetAll();
        testing_support::Probe::journal().clear();
        w = std::make_unique<testing_support::TestWorld>(shave_test::registerTypes);
        // The sprite and clip names used in scene() are added before the text is loaded. A new
        // picture in the scene needs its name in this list as well.
        shave_test::addSprites(*w->world, {"tool", "lock", "wet", "dyed", "mouth", "smile", "a0", "a1", "dry0",
                                           "final0", "streak0", "dry1", "final1", "streak1"});
        auto& assets = w->world->system<engine::Assets>();
        assets.addClip({"shower", "", 1.0f});
        assets.addClip({"dryer", "", 1.0f});
        error = w->loadText(scene(locks, boy, colorId));
        // After a failed load there may be no objects to connect, so the constructor stops and
        // leaves the message in error, which the caller has to check first.
        if (!error.empty()) return;
        engine::GameObject& services = at("Services");
        // The instances and signals are connected before the first frame, so that whatever the
        // level does in that frame already finds the marker, the celebration and the sounds.
        snipwell::UINController::instance = services.getComponent<snipwell::UINController>();
        snipwell::LevelSignals::connect(engine::ObjectRef(&at("Marker")), engine::ObjectRef(&at("Celebration")));
        snipwell::SoundController::instance = services.getComponent<snipwell::SoundController>();
        w->frames(1);
    }
    // The destructor body runs before the members are destroyed, so the globals let go of the
    // objects while the world still exists. Left set, they would refer to a world that is gone
    // when the next test starts.
    ~DyeLevel() {
        snipwell::UINController::instance = {};
        snipwell::LevelSignals::disconnect();
        snipwell::SoundController::instance = {};
    }

    // Takes a path with slashes from the top of the scene, such as Level/Cap/Look, and looks it up
    // again on each call.
    engine::GameObject& at(const std::string& path) { return gameplay_test::object(*w->world, path); }
    gameplay::DyeCharManager& manager() { return *at("Level").getComponent<gameplay::DyeCharManager>(); }
    engine::Image& image(const std::string& path) { return *at(path).getComponent<engine::Image>(); }
    engine::AudioSource& looper() { return *at("Looper").getComponent<engine::AudioSource>(); }

    /// Puts the tool's child `tip` on `point` (world) and runs a frame, so the physics reports it.
    void tipTo(const std::string& toolName, const std::string& tip, engine::Vec2 point, int frames = 1) {
        // The tool is moved by the distance between its tip and the point, so the tip lands there
        // whatever its offset from the tool. With the tip at (-8, -4) and the point at (0, 0), the
        // tool moves by 8 and 4; its z is kept.
        engine::GameObject& t = at("Level/" + toolName);
        const engine::Vec3 now = at("Level/" + toolName + "/" + tip).transform().position();
        const engine::Vec3 was = t.transform().position();
        t.transform().setPosition({was.x + point.x - now.x, was.y + point.y - now.y, was.z});
        // The move alone notifies nobody. At least one frame has to run before the zones and
        // targets learn of it.
        w->frames(frames);
    }
    /// One stroke: the brush's tip into the target at `point`, then out again below it.
    void stroke(engine::Vec2 point) {
        tipTo("Brush", "DyeBrushInner", point);
        // One unit down is clear of the 0.5 box. From a streak at y = 2 the tip stops at y = 1,
        // above the locks' triggers, which end at 0.25, so leaving one target never enters
        // another.
        tipTo("Brush", "DyeBrushInner", {point.x, point.y - 1.0f});
    }
    void strokes(engine::Vec2 point, int n) {
        for (int i = 0; i < n; ++i) stroke(point);
    }
    /// Activity-complete markers shown so far (the marker hides itself after its display).
    long markers() {
        // In this scene the Marker alone carries a Probe, so each entry ending in .onEnable is one
        // showing. A marker that is still visible adds none when it is shown again.
        const auto& j = testing_support::Probe::journal();
        return std::count_if(j.begin(), j.end(), [](const std::string& e) { return e.ends_with(".onEnable"); });
    }
    // Stands in for waiting until the marker's display is over, so the next step can show it
    // afresh.
    void hideMarker() { at("Marker").setActive(false); }
    // Matches whole lines, not parts of them.
    long linesWith(const std::string& text) {
        const auto& lines = w->console.lines();
        return std::count_if(lines.begin(), lines.end(), [&](const auto& l) { return l.text == text; });
    }
    /// Dyes every lock and runs the frame that hands over to the shower.
    void dyeAll(int locks) {
        // Lock i sits at x = i, so the loop walks along the row. A lock gets 18 strokes of two
        // frames, which makes 108 frames for three locks.
        for (int i = 0; i < locks; ++i) strokes({static_cast<float>(i), 0.0f}, 18);
        w->frames(1);
    }

    std::unique_ptr<testing_support::TestWorld> w;
    // Empty after a successful load, otherwise the loader's message.
    std::string error;
};

}  // namespace dye_test
