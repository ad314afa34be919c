// The shave level from start to celebration on a small face: each tip's upward message moves the
// level on, the drag component and the touch-target flag pass from tool to tool, the hint follows
// the current tool, and the level screen's marker is shown after the machine, the razor and the
// after-shave. The tools are moved over the hairs and patches, so the steps follow real triggers.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/level_signals.h"
#include "core/sound_controller.h"
#include "engine/audio/audio_source.h"
#include "engine/ui/image.h"
#include "gameplay/animation/sprite_animation.h"
#include "gameplay/shave/shave_test_support.h"
#include "gameplay/shave/shaving_manager.h"
#include "gameplay/tools/ui_drag_object.h"
#include "screens/uin_controller.h"

namespace {

using gameplay_test::object;
using Strings = std::vector<std::string>;

// In order of play. The helpers below walk this list, so the names they return come in the same
// order and can be compared with a plain list.
const Strings kTools = {"Machine", "Foam", "Razor", "Plucker", "AfterShave"};

// Builds one tool with its tip 0.5 above its centre. The text in extra is appended after the last
// component and so must begin with a comma, while tip follows a comma already written here. The
// Image starts with raycastTarget false; SetUp turns it on for the machine.
std::string tool(const std::string& name, int x, const std::string& extra, const std::string& tip) {
    return R"({"name": ")" + name + R"(", "position": [)" + std::to_string(x) + R"(, -4], "components": [
        {"type": "Image", "sprite": "tool", "raycastTarget": false}, {"type": "BoxCollider2D", "size": [1, 1]},
        {"type": "Rigidbody2D", "bodyType": "Kinematic"})" +
           extra + R"(],
      "children": [{"name": "Tip", "position": [0, 0.5], "components": [
        {"type": "BoxCollider2D", "size": [0.2, 0.2], "isTrigger": true}, )" +
           tip + "]}]}";
}

// Every entry begins with a comma, so the result has to follow an existing element; the Nose in
// the face is there to be that element. A call with "F", 2 and row 1 gives F0 at (0, 1) and F1 at
// (1, 1).
std::string targets(const char* prefix, const char* tag, int count, int y, bool imageOn) {
    std::string out;
    for (int i = 0; i < count; ++i)
        out += R"(,{"name": ")" + std::string(prefix) + std::to_string(i) + R"(", "tag": ")" + tag +
               R"(", "position": [)" + std::to_string(i) + ", " + std::to_string(y) +
               R"(], "components": [{"type": "Image", "sprite": "hair", "raycastTarget": false, "enabled": )" +
               (imageOn ? "true" : "false") +
               R"(}, {"type": "BoxCollider2D", "size": [0.12, 0.12], "isTrigger": true}]})";
    return out;
}

// Each tip's total equals the number of targets it is to count: 3 hairs for the machine and again
// for the razor, and 2 each for foam, plucker and after-shave. The message names are methods of
// ShavingManager on Level, an ancestor of the tips, so a finished tip reaches it by sending
// upwards.
std::string scene() {
    // Services is inactive so that its components do not run frames of their own; SetUp hands them
    // over instead. The machine alone starts with a UIDragObject, and the probe on Marker is the
    // scene's one probe, which markersShown relies on.
    return std::string(R"({"templates": {
        "Bits": {"name": "Bits", "components": [{"type": "Image", "sprite": "bits", "raycastTarget": false}]},
        "Picture": {"name": "Picture", "active": false, "components": [{"type": "Image", "raycastTarget": false}]}},
      "objects": [)") +
           gameplay_test::kCamera + R"(,
        {"name": "Services", "active": false, "components": [
          {"type": "UINController", "ActivityComplete": "Marker", "Celebration": "Celebration"},
          {"type": "SoundController", "Looper": "Looper"}]},
        {"name": "Marker", "active": false, "components": [{"type": "Probe"}]},
        {"name": "Celebration", "active": false},
        {"name": "Looper", "components": [{"type": "AudioSource", "clip": "loop", "loop": true}]},
        {"name": "Hints", "components": [{"type": "HintCuttingManager",
          "PopUps": ["Canvas/Panel", "Canvas/Hand", "Canvas/Arrow", "Canvas/Pictures"]}]},
        {"name": "Canvas", "children": [
          {"name": "Panel", "active": false}, {"name": "Hand"}, {"name": "Arrow"},
          {"name": "Pictures", "children": [{"template": "Picture", "repeat": {"count": 12, "name": "P{i}"}}]}]},
        {"name": "Level", "components": [{"type": "ShavingManager", "ShavingMachine": "Level/Machine",
           "ShavingForm": "Level/Foam", "Razor": "Level/Razor", "Plucker": "Level/Plucker",
           "AfterShave": "Level/AfterShave"}],
         "children": [
          {"name": "Shadow"},
          {"name": "Face", "children": [{"name": "Nose"})" +
           targets("H", "BeardHair", 3, 0, true) + targets("F", "ShavingForm", 2, 1, false) +
           targets("P", "Plucker", 2, 2, true) + targets("A", "AfterShave", 2, 3, true) + R"(]},
          )" +
           tool("Machine", -8, R"(, {"type": "SpriteAnimation", "frames": ["tool"]}, {"type": "UIDragObject"})",
                R"({"type": "ShavingMachineRazer", "TotalHairs": 3, "MessageToSendUp": "OnCompleteShavingMachine",
                        "AfterCollision": "stubble", "HairTemplate": "Bits", "ImageToOff": "Level/Shadow"})") +
           "," +
           tool("Foam", -6, "",
                R"({"type": "ShavingForm", "TotalBubbles": 2, "MessageToSend": "OnCompleteShavingForm"})") +
           "," +
           tool(
               "Razor", -4, "",
               R"({"type": "ShavingMachineRazer", "isRazor": true, "TotalHairs": 3, "MessageToSendUp": "OnCompleteRazor",
                    "HairTemplate": "Bits"})") +
           "," +
           tool("Plucker", -2, "",
                R"({"type": "Plucker", "PluckingHairs": 2, "MessageTosend": "OnCompletePlucker", "Pluck1": "open",
                    "Pluck2": "closed"})") +
           "," +
           tool(
               "AfterShave", 0, R"(, {"type": "SpriteAnimation", "enabled": false, "frames": ["bottle_open"]})",
               R"({"type": "Plucker", "isAfterShave": true, "PluckingHairs": 2, "MessageTosend": "OnCompleteAfterShave"})") +
           R"(]}]})";
}

class ShaveSteps : public ::testing::Test {
protected:
    void SetUp() override {
        testing_support::Probe::journal().clear();
        w = std::make_unique<testing_support::TestWorld>(shave_test::registerTypes);
        shave_test::addSprites(*w->world, {"tool", "hair", "stubble", "bits", "open", "closed", "bottle_open"});
        w->world->system<engine::Assets>().addClip({"loop", "", 1.0f});
        ASSERT_EQ(w->loadText(scene()), "");
        // The level screen and the sound controller as the manager finds them; their own first
        // frames are not part of this level.
        engine::GameObject& services = object(*w->world, "Services");
        // The instance is set by hand because Services stays inactive. All of these links have to
        // be in place before the frame at the end of SetUp, in which the manager on Level first
        // runs.
        snipwell::UINController::instance = services.getComponent<snipwell::UINController>();
        snipwell::LevelSignals::connect(at("Marker"), at("Celebration"));
        snipwell::SoundController::instance = services.getComponent<snipwell::SoundController>();
        object(*w->world, "Level/AfterShave").getComponent<engine::Image>()->sprite =
            w->world->system<engine::Assets>().sprite("tool");
        // Matches the drag component the machine has from the scene, so that the level starts with
        // one tool that is both touchable and draggable.
        object(*w->world, "Level/Machine").getComponent<engine::Image>()->raycastTarget = true;
        w->frames(1);
    }
    // The instances and the signals are static and outlive the fixture, while the objects they
    // point to go with the world. Clearing them here keeps the next test from starting with
    // pointers into a destroyed world.
    void TearDown() override {
        snipwell::UINController::instance = nullptr;
        snipwell::LevelSignals::disconnect();
        snipwell::SoundController::instance = nullptr;
    }

    engine::GameObject& at(const std::string& path) { return object(*w->world, path); }
    // Gives every picture showing, not just the first, so two hints left on together would fail
    // the comparison. An inactive panel gives an empty list, whatever the pictures below it are
    // set to.
    std::vector<int> hintsShown() {
        std::vector<int> out;
        if (!at("Canvas/Panel").activeSelf()) return out;
        for (int i = 0; i < 12; ++i)
            if (at("Canvas/Pictures/P" + std::to_string(i)).activeInHierarchy()) out.push_back(i);
        return out;
    }
    Strings withDrag() {
        Strings out;
        for (const auto& t : kTools)
            if (at("Level/" + t).getComponent<gameplay::UIDragObject>()) out.push_back(t);
        return out;
    }
    Strings touchable() {
        Strings out;
        for (const auto& t : kTools)
            if (at("Level/" + t).getComponent<engine::Image>()->raycastTarget) out.push_back(t);
        return out;
    }
    // Counts how often the marker has been switched on since SetUp emptied the journal. The marker
    // starts inactive, so the count starts at 0, and a showing is counted when it turns an
    // inactive marker on.
    long markersShown() {
        const auto& j = testing_support::Probe::journal();
        return std::count_if(j.begin(), j.end(), [](const std::string& e) { return e.ends_with(".onEnable"); });
    }
    engine::AudioSource& looper() { return *at("Looper").getComponent<engine::AudioSource>(); }

    std::unique_ptr<testing_support::TestWorld> w;
};

TEST_F(ShaveSteps, EachFinishedToolHandsOverToTheNextUntilTheCelebration) {
    EXPECT_EQ(hintsShown(), std::vector<int>{11});
    EXPECT_EQ(withDrag(), Strings{"Machine"});
    EXPECT_EQ(touchable(), Strings{"Machine"});

    // One row per tool, in order of play, with what must hold after its last touch. The rows
    // depend on each other: the razor needs the hairs the machine cut and the patches the foam
    // covered.
    const struct {
        const char* tool;
        // The razor's row has four touches for a total of three: F0 is foam by then and is wiped
        // without being counted, so the third hair, H2, is the one that finishes it.
        Strings touches;
        std::vector<int> hints;
        Strings next;
        // A running total and not a number per step: it goes 1, 1, 2, 2, 3, since the foam and the
        // plucker finish without showing the marker.
        long markers;
        bool loopPaused;
    } steps[] = {
        {"Machine", {"H0", "H1", "H2"}, {7}, {"Foam"}, 1, true},
        {"Foam", {"F0", "F1"}, {6}, {"Razor"}, 1, false},
        {"Razor", {"F0", "H0", "H1", "H2"}, {5}, {"Plucker"}, 2, false},
        {"Plucker", {"P0", "P1"}, {4}, {"AfterShave"}, 2, false},
        {"AfterShave", {"A0", "A1"}, {4}, {}, 3, true},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.tool);
        // Started again for every tool, so that the check at the end of the step shows whether
        // this step paused it and not an earlier one.
        looper().play();
        engine::GameObject& tool = at(std::string("Level/") + s.tool);
        for (size_t i = 0; i < s.touches.size(); ++i) {
            // Before the last touch the tool must still be the one with the drag component, which
            // proves that the hand-over waits for the full count and does not come a target early.
            if (i + 1 == s.touches.size()) {
                EXPECT_EQ(withDrag(), Strings{s.tool}) << "nothing moves on before the last touch";
            }
            shave_test::touch(*w, tool, at("Level/Face/" + s.touches[i]));
        }
        EXPECT_EQ(hintsShown(), s.hints);
        EXPECT_EQ(withDrag(), s.next) << "the finished tool's drag is gone at the end of its frame";
        EXPECT_EQ(touchable(), s.next);
        EXPECT_EQ(markersShown(), s.markers);
        EXPECT_EQ(looper().isPlaying(), !s.loopPaused);
        // The marker has to be off before the next step, because showing an object that is already
        // active would not enable it again and the running total would fall behind.
        at("Marker").setActive(false);  // the marker hides itself after its display
    }
    EXPECT_FALSE(at("Level/Shadow").activeSelf());
    EXPECT_TRUE(w->console.lines().empty()) << w->console.lines().front().text;
}

TEST_F(ShaveSteps, TheAfterShaveGetsItsFirstPictureBackAndTheCelebrationComesASecondLater) {
    auto& manager = *at("Level").getComponent<gameplay::ShavingManager>();
    engine::GameObject& bottle = at("Level/AfterShave");
    // Calls the four completions directly, in the order the tips would send them, to bring the
    // level to the after-shave without touching a hair. The frame after them lets the removal of
    // the drag components take effect.
    manager.OnCompleteShavingMachine();
    manager.OnCompleteShavingForm();
    manager.OnCompleteRazor();
    manager.OnCompletePlucker();
    w->frames(1);
    // The scene plays the bottle's animation while it is held.
    bottle.getComponent<gameplay::SpriteAnimation>()->Play();
    w->frames(2);
    // Makes sure the animation has really replaced the picture. Without this, finding "tool" at
    // the end could just mean that the picture had not changed.
    ASSERT_EQ(bottle.getComponent<engine::Image>()->sprite.name(), "bottle_open");

    shave_test::touch(*w, bottle, at("Level/Face/A0"));
    // The second of two patches completes the count. The manager must then put the first picture
    // back and stop the animation, which would otherwise go on setting its own frame.
    shave_test::touch(*w, bottle, at("Level/Face/A1"));
    EXPECT_EQ(bottle.getComponent<engine::Image>()->sprite.name(), "tool");
    EXPECT_FALSE(bottle.getComponent<gameplay::SpriteAnimation>()->enabled());
    // The two waits bracket the delay: nothing may show at 0.95 s and the celebration must show by
    // 1.05 s, which leaves a little room for the length of a frame on either side of one second.
    w->runFor(0.95);
    EXPECT_FALSE(at("Celebration").activeSelf());
    w->runFor(0.1);
    EXPECT_TRUE(at("Celebration").activeSelf());
}

TEST_F(ShaveSteps, AMissingLevelScreenOrSoundControllerIsReportedAndTheToolsStillMoveOn) {
    // Undoes the links made in SetUp after the manager's first frame has run, so their absence is
    // met when the machine completes and not at the start.
    snipwell::UINController::instance = nullptr;
    snipwell::LevelSignals::disconnect();
    snipwell::SoundController::instance = nullptr;
    at("Level").getComponent<gameplay::ShavingManager>()->OnCompleteShavingMachine();
    w->frames(1);
    EXPECT_EQ(withDrag(), Strings{"Foam"});
    EXPECT_EQ(touchable(), Strings{"Foam"});
    EXPECT_EQ(hintsShown(), std::vector<int>{7});
    // Both reports come from the one completion call, so a missing marker must not stop the
    // manager from going on to the looper, nor from handing over to the foam and its hint as
    // checked above.
    EXPECT_TRUE(
        w->console.has("ShavingManager on 'Level': the level screen's activity-complete marker "
                       "(UINController.instance.ActivityComplete) is missing"));
    EXPECT_TRUE(w->console.has(
        "ShavingManager on 'Level': the sound controller's Looper (SoundController.instance.Looper) is missing"));
}

}  // namespace
