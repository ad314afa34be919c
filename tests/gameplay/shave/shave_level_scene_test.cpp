// Level 5 of the project's GamePlay scene, each variant in turn: the tips' counters match what the
// variant holds, the tools start as the level expects, everything sits on the reference screen, and
// a finger dragging each tool over its targets plays the level through to the completion panel.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/game_play_values.h"
#include "core/level_manager.h"
#include "engine/audio/audio_mixer.h"
#include "engine/input/pointer_input.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/physics_2d.h"
#include "engine/render/camera.h"
#include "engine/ui/image.h"
#include "gameplay/shave/plucker.h"
#include "gameplay/shave/shave_test_support.h"
#include "gameplay/shave/shaving_form.h"
#include "gameplay/shave/shaving_machine_razer.h"
#include "gameplay/shave/shaving_manager.h"
#include "gameplay/tools/ui_drag_object.h"
#include "screens/level_screen_world.h"

namespace {

using Objects = std::vector<engine::GameObject*>;

// Each name is both the object's name under Levels/Level5 and the value spliced into every path
// the fixture builds, so a rename in the scene has to be repeated here.
const char* const kVariants[] = {"FullBeard", "MoustacheGoatee"};

// Walks the tree parent first and goes on below an object that keep rejects, so a match nested
// under a non-match is still found. Inactive objects are visited too; leaving them out is up to
// keep.
void collect(engine::GameObject& o, const std::function<bool(engine::GameObject&)>& keep, Objects& out) {
    if (keep(o)) out.push_back(&o);
    for (const auto& c : o.children()) collect(*c, keep, out);
}

class ShaveVariant : public ::testing::Test {
protected:
    /// A fresh world with GamePlay loaded at level 5 and `variant` the one the catalogue can pick.
    void load(const std::string& variant) {
        // Assigning a new world destroys the one from the previous variant, so a test can loop
        // over variants in one body. Object references taken before a load must not be used after
        // it.
        world = std::make_unique<level_screen_test::LevelScreenWorld>();
        name = variant;
        // The level number counts from 1 while Levels is indexed from 0, so level 5 is Levels[4]
        // below. Both preferences are written before the scene loads, so that GamePlay opens on
        // that level.
        s().w.prefs->setInt("levelNumber", 5);
        s().w.prefs->setInt("unlockedLevels", 5);
        ASSERT_FALSE(s().w.world->scenes().loadNow("GamePlay").has_value());
        auto* catalogue = s().w.world->findComponent<snipwell::LevelManager>();
        ASSERT_NE(catalogue, nullptr);
        ASSERT_EQ(catalogue->Levels.size(), 5u);
        ASSERT_EQ(catalogue->Levels[4].RandomLevels.size(), 2u);
        // With one entry left, the random choice has one possible outcome. The list is narrowed
        // after the load, which creates the catalogue, and before the first frame below, after
        // which the tests expect the variant to be showing.
        catalogue->Levels[4].RandomLevels = {&s().object("Levels/Level5/" + variant)};
        s().w.frames(1);
    }
    level_screen_test::LevelScreenWorld& s() { return *world; }
    engine::GameObject& root() { return s().object("Levels/Level5/" + name); }
    engine::GameObject& tool(const std::string& t) { return s().object("Levels/Level5/" + name + "/Tools/" + t); }
    // Both dereferences are unchecked, so the tool must have a direct child called Tip that
    // carries a component of type T.
    template <class T>
    T& tip(const std::string& t) {
        return *tool(t).findChild("Tip")->getComponent<T>();
    }
    // Searches afresh on each call because the tips re-tag or deactivate what they touch. With
    // activeOnly an object also drops out when one of its ancestors is inactive, since
    // activeInHierarchy is what is asked.
    Objects tagged(const std::string& tag, bool activeOnly) {
        Objects out;
        collect(
            root(), [&](engine::GameObject& o) { return o.compareTag(tag) && (!activeOnly || o.activeInHierarchy()); },
            out);
        return out;
    }
    int count(const char* tag) { return static_cast<int>(tagged(tag, false).size()); }

    /// Holds `toolName` and moves it so its tip visits every active object tagged `tag` until none
    /// is left, then lets go and waits for the tool to glide home.
    void sweep(const std::string& toolName, const std::string& tag, const char* loopClip = nullptr) {
        auto& pointer = s().w.world->system<engine::PointerInput>();
        engine::GameObject& t = tool(toolName);
        // The press goes to the tool's own position, and a frame has to run before pressedObject
        // can name the tool. This fails if the tool is not yet a raycast target, which is why the
        // sweeps must follow the level's order.
        pointer.press(pointer.worldToScreen(t.transform().position()));
        s().w.frames(1);
        ASSERT_EQ(pointer.pressedObject(), &t) << "the press lands on " << toolName;
        // Offset from the tool's position to its tip. Subtracting it from a target's position
        // gives the place where the tool must stand: with a reach of (0, 0.5) and a target at (2,
        // 1), the pointer goes to (2, 0.5).
        const engine::Vec3 reach = t.findChild("Tip")->transform().position() - t.transform().position();
        // One target is aimed at per frame. A target that the tip fails to handle stays at the
        // front of the list, so the loop would aim at it until this cap ends the run and the check
        // after the loop reports it.
        for (int frame = 0; frame < 3000; ++frame) {
            const Objects left = tagged(tag, true);
            if (left.empty()) break;
            const engine::Vec3 at = left.front()->transform().position() - reach;
            pointer.moveTo(pointer.worldToScreen({at.x, at.y, 0}));
            s().w.frames(1);
            // The loop clip is checked after the first move, while the tool is surely still held
            // and at work; by the last target the tool may have finished.
            if (loopClip && frame == 0) {
                EXPECT_TRUE(s().w.world->system<engine::AudioMixer>().isAudible(loopClip)) << "while held";
            }
        }
        EXPECT_TRUE(tagged(tag, true).empty()) << toolName << " left some " << tag;
        pointer.release();
        s().w.runFor(1.0);
    }

    std::unique_ptr<level_screen_test::LevelScreenWorld> world;
    std::string name;
};

TEST_F(ShaveVariant, CountersMatchTheVariantAndTheToolsStartAsTheLevelExpects) {
    for (const char* variant : kVariants) {
        SCOPED_TRACE(variant);
        load(variant);
        for (const char* other : kVariants)
            EXPECT_EQ(s().active(std::string("Levels/Level5/") + other), std::string(other) == variant) << other;

        const int hairs = count("BeardHair");
        // A floor rather than an exact number, so the art can change. It also keeps the equalities
        // below from passing on a variant that holds no hairs at all.
        EXPECT_GE(hairs, 100) << "a beard has hundreds of hairs";
        EXPECT_EQ(tip<gameplay::ShavingMachineRazer>("ShavingMachine").TotalHairs, hairs);
        // The razor expects the same total as the machine because the machine turns each BeardHair
        // it cuts into a RazerHair, the tag the razor counts. The comparison works here because
        // nothing has been cut yet.
        EXPECT_EQ(tip<gameplay::ShavingMachineRazer>("Razor").TotalHairs, hairs);
        EXPECT_GT(count("ShavingForm"), 0);
        EXPECT_EQ(tip<gameplay::ShavingForm>("ShavingForm").TotalBubbles, count("ShavingForm"));
        EXPECT_GT(count("Plucker"), 0);
        EXPECT_EQ(tip<gameplay::Plucker>("Plucker").PluckingHairs, count("Plucker"));
        EXPECT_GT(count("AfterShave"), 0);
        // The after-shave runs on the Plucker component too, told apart by isAfterShave, so its
        // number of patches is kept in PluckingHairs.
        EXPECT_EQ(tip<gameplay::Plucker>("AfterShave").PluckingHairs, count("AfterShave"));
        EXPECT_TRUE(tip<gameplay::ShavingMachineRazer>("Razor").isRazor);
        EXPECT_TRUE(tip<gameplay::Plucker>("AfterShave").isAfterShave);

        for (const char* t : {"ShavingMachine", "ShavingForm", "Razor", "Plucker", "AfterShave"}) {
            SCOPED_TRACE(t);
            const bool current = std::string(t) == "ShavingMachine";
            EXPECT_EQ(tool(t).getComponent<gameplay::UIDragObject>() != nullptr, current);
            EXPECT_EQ(tool(t).getComponent<engine::Image>()->raycastTarget, current);
            // At rest at the right of the face, wholly on the reference screen. The picture is
            // framed around the working end, so its body is the grab shape, not the whole image.
            const engine::Bounds2D body = tool(t).getComponent<engine::BoxCollider2D>()->worldBounds();
            // The bounds are axis-aligned, so testing the two opposite corners covers the whole
            // box. A body from x 2.5 to 4 would fail on its min corner although its max corner is
            // in range.
            for (const engine::Vec2 c : {body.min, body.max}) {
                EXPECT_GT(c.x, 2.6f);
                EXPECT_LT(c.x, 9.6f);
                EXPECT_LT(std::abs(c.y), 5.4f);
            }
            // The working end is where the tool stands, so it is what follows the pointer.
            const engine::Vec3 reach =
                tool(t).findChild("Tip")->transform().position() - tool(t).transform().position();
            EXPECT_LT(std::hypot(reach.x, reach.y), 0.05f);
        }
        EXPECT_TRUE(s().active("Levels/Level5/" + name + "/Hints/Panel"));
        EXPECT_TRUE(s().active("Levels/Level5/" + name + "/Hints/Pictures/Hint_11"));

        // Every hair and patch lies on the lower face.
        const auto face = s().object("Levels/Level5/" + name + "/Face").getComponent<engine::Image>()->worldCorners();
        for (const char* tag : {"BeardHair", "ShavingForm", "Plucker", "AfterShave"})
            for (engine::GameObject* o : tagged(tag, false)) {
                const engine::Vec3 p = o->transform().position();
                EXPECT_TRUE(p.x > face[0].x && p.x < face[2].x && p.y > face[0].y && p.y < face[2].y) << o->path();
            }
        for (const auto& line : s().w.console.lines()) EXPECT_EQ(line.level, engine::LogLevel::Info) << line.text;
    }
}

TEST_F(ShaveVariant, NoToolsGrabAreaPairsWithAHair) {
    // A tool's grab area covers dozens of hairs; only its tip may pair with them.
    for (const char* variant : kVariants) {
        SCOPED_TRACE(variant);
        load(variant);
        auto& physics = s().w.world->system<engine::Physics2D>();
        const Objects hairs = tagged("BeardHair", true);
        ASSERT_FALSE(hairs.empty());
        for (const char* t : {"ShavingMachine", "ShavingForm", "Razor", "Plucker", "AfterShave"}) {
            SCOPED_TRACE(t);
            engine::GameObject& grab = tool(t);
            const engine::Vec3 home = grab.transform().position();
            // The tip is switched off and a frame run before the baseline is read, so pairs made
            // by the tip cannot enter either count.
            grab.findChild("Tip")->setActive(false);
            s().w.frames(1);
            const size_t before = physics.pairCount();
            // Centre the grab area on a hair in the middle of the beard.
            const engine::Vec3 at = hairs[hairs.size() / 2]->transform().position();
            grab.transform().setPosition({at.x, at.y, home.z});
            s().w.frames(1);
            int covered = 0;
            const engine::Bounds2D area = grab.getComponent<engine::BoxCollider2D>()->worldBounds();
            for (engine::GameObject* h : hairs)
                if (area.overlaps(h->getComponent<engine::BoxCollider2D>()->worldBounds())) ++covered;
            // Guards the next check against passing for the wrong reason: the area must overlap at
            // least two hairs by geometry, so an unchanged pair count means that the overlap was
            // not paired, not that the tool missed the beard.
            EXPECT_GT(covered, 1) << "the grab area lies over the beard";
            EXPECT_EQ(physics.pairCount(), before) << "the grab area paired with a hair";
            // The tool goes home and its tip comes back before the next tool's turn, so each
            // baseline is taken with the other tools at rest.
            grab.transform().setPosition(home);
            grab.findChild("Tip")->setActive(true);
            s().w.frames(1);
        }
    }
}

TEST_F(ShaveVariant, AFingerPlaysEachVariantThroughToTheCompletePanel) {
    for (const char* variant : kVariants) {
        SCOPED_TRACE(variant);
        load(variant);
        // The order of sweeps is forced by the tags: the machine leaves RazerHair, which is what
        // the razor's sweep looks for, and the razor leaves Comb. Each tool also becomes touchable
        // when the one before it has finished.
        sweep("ShavingMachine", "BeardHair", "shaving_machine");
        EXPECT_FALSE(s().active("Levels/Level5/" + name + "/Face/BeardShadow"));
        EXPECT_FALSE(s().w.world->system<engine::AudioMixer>().isAudible("shaving_machine"));
        sweep("ShavingForm", "ShavingForm", "foam_spray");
        sweep("Razor", "RazerHair", "razor");
        // A shaved hair stays an active object with the tag Comb and has just its Image disabled,
        // so the picture is checked here rather than the object's activity.
        for (engine::GameObject* hair : tagged("Comb", false))
            EXPECT_FALSE(hair->getComponent<engine::Image>()->enabled()) << hair->path();
        sweep("Plucker", "Plucker", "pluck");
        ASSERT_EQ(tagged("AfterShave", true).size(), tagged("AfterShave", false).size())
            << "the spots to pat show with the after-shave's hint";
        sweep("AfterShave", "AfterShave", "after_shave");
        EXPECT_EQ(tool("AfterShave").getComponent<engine::Image>()->sprite.name(), "tool_aftershave_held");
        // Leaves room for the celebration, which comes about a second after the last pat, to open
        // the panel and store the next level number, 5 + 1 = 6.
        s().w.runFor(3.0);
        EXPECT_TRUE(snipwell::GamePlayValues::islevelCompleted);
        EXPECT_TRUE(s().active("Canvas/LevelCompleted"));
        EXPECT_EQ(s().pref("levelNumber"), 6);
        for (const auto& line : s().w.console.lines()) EXPECT_EQ(line.level, engine::LogLevel::Info) << line.text;
    }
}

}  // namespace
