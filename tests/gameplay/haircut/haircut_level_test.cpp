// Levels 1 and 3 of the project's GamePlay scene, played through their real zones and tools: a
// finger (the pointer) holds a tool and puts its tip where the scene's triggers notice it. Covers
// the haircut's timing and ordering rules, the cues and pictures a player sees, and each variant
// played to the end by the built-in player.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/level_manager.h"
#include "engine/audio/audio_mixer.h"
#include "engine/base/console.h"
#include "engine/core/transform.h"
#include "engine/input/pointer_event_relay.h"
#include "engine/input/pointer_input.h"
#include "engine/physics/collider_2d.h"
#include "engine/ui/image.h"
#include "gameplay/animation/sprite_animation.h"
#include "gameplay/autoplay/autoplayer.h"
#include "gameplay/dye/dyeing_brush.h"
#include "gameplay/haircut/chracter_manager.h"
#include "gameplay/haircut/hair_cutting.h"
#include "gameplay/tools/ui_drag_object.h"
#include "screens/level_outcome.h"
#include "screens/level_screen_world.h"

namespace {

// The level number counts from 1, as in the scene path "Levels/Level1"; load() subtracts one to
// index the catalogue. The name is that of the variant's object under that level.
struct Variant {
    int level;
    const char* name;
};
// Two variants for each of the two levels, matching the count of two that load() asserts in the
// catalogue. A variant added to the scene needs a row here and a change to that count.
constexpr Variant kVariants[] = {{1, "LongStraight"}, {1, "Curly"}, {3, "Mop"}, {3, "Quiff"}};

// Takes the first enabled collider and returns the middle of its world bounds with z set to 0,
// because pointer and triggers work in the plane. An object with no enabled collider gives its
// transform position instead, so the result is defined for plain objects too.
engine::Vec3 centreOf(const engine::GameObject& o) {
    for (const engine::Collider2D* c : o.getComponents<engine::Collider2D>())
        if (c->enabled()) {
            const engine::Vec2 m = c->worldBounds().center();
            return {m.x, m.y, 0};
        }
    return o.transform().position();
}

// Tests call load() first, since the accessors dereference the world it builds. The step helpers
// then follow the order of the haircut itself: sprayBothSides(), combAll(), take("Scissors") with
// cut(), and at last the dryer. Each step is what puts the next tool within reach, so skipping one
// makes the following take() fail.
class Haircut : public ::testing::Test {
protected:
    /// A fresh GamePlay at `level` with `variant` the one the catalogue picks.
    void load(int level, const std::string& variant) {
        // A new world for each call lets a test loop over variants without carrying scene state
        // along. The `held` pointer still belongs to the previous world at this point, so take()
        // has to run again before a tool is moved.
        world = std::make_unique<level_screen_test::LevelScreenWorld>();
        root = "Levels/Level" + std::to_string(level) + "/" + variant;
        // The preferences are written before the scene loads, so that code reading them during
        // loading already sees this level.
        s().w.prefs->setInt("levelNumber", level);
        s().w.prefs->setInt("unlockedLevels", level);
        // The call returns an optional that is empty on success. ASSERT_ macros return from the
        // enclosing function without a value, which is why load() and take() must stay void.
        ASSERT_FALSE(s().w.world->scenes().loadNow("GamePlay").has_value());
        auto* catalogue = s().w.world->findComponent<snipwell::LevelManager>();
        ASSERT_NE(catalogue, nullptr);
        ASSERT_EQ(catalogue->Levels[static_cast<size_t>(level - 1)].RandomLevels.size(), 2u);
        // Cutting the list down to one entry leaves a random pick no choice. This has to come
        // after the size check and before the first frame; for level 3 the entry changed is index
        // 2.
        catalogue->Levels[static_cast<size_t>(level - 1)].RandomLevels = {&s().object(root)};
        s().w.frames(1);
    }
    level_screen_test::LevelScreenWorld& s() { return *world; }
    // Paths are relative to the variant, so "Tools/Comb" becomes "Levels/Level1/Curly/Tools/Comb"
    // when Curly is loaded. s().active() takes the full path, hence the `root + "/..."` in the
    // tests.
    engine::GameObject& at(const std::string& path) { return s().object(root + "/" + path); }
    // Looked up afresh on each call, so it follows the current world after another load().
    gameplay::ChracterManager& manager() { return *s().object(root).getComponent<gameplay::ChracterManager>(); }
    engine::PointerInput& pointer() { return s().w.world->system<engine::PointerInput>(); }
    bool audible(const char* clip) { return s().w.world->system<engine::AudioMixer>().isAudible(clip); }
    float alpha(const std::string& piece) { return at(piece).getComponent<engine::Image>()->color.a; }
    float fill(int strand) {
        return at("Hair/Strands/Strand_" + std::to_string(strand)).getComponent<engine::Image>()->fillAmount();
    }
    std::string sprite(const std::string& path) { return at(path).getComponent<engine::Image>()->sprite.name(); }
    /// The console's error lines, one per line, for a failure message.
    std::string errors() {
        // An empty result means no errors, so comparing with "" both checks and prints whatever
        // was logged.
        std::string out;
        for (const auto& l : s().w.console.lines())
            if (l.level == engine::LogLevel::Error) out += l.text + "\n";
        return out;
    }
    // Matches part of a line at any log level, so it also finds text with a prefix or a suffix.
    bool hasLine(const std::string& text) {
        for (const auto& l : s().w.console.lines())
            if (l.text.find(text) != std::string::npos) return true;
        return false;
    }

    /// Presses on `tool` (its grab shape) and keeps holding it.
    void take(const std::string& tool) {
        held = &at("Tools/" + tool);
        pointer().press(pointer().worldToScreen(centreOf(*held)));
        s().w.frames(2);
        // Comparing the pressed object with the tool catches a press that landed on something
        // lying over it, or on a tool that is not yet offered.
        ASSERT_EQ(pointer().pressedObject(), held) << tool;
    }
    /// Moves the held tool so that its tip's centre lies on `target`'s trigger, then runs `frames`.
    void tipOn(const engine::GameObject& target, int frames = 2) { tipTo(centreOf(target), frames); }
    void tipTo(engine::Vec3 point, int frames = 2) {
        // The point that works is a child called "Tip" on some tools and "Scissor" on others. A
        // tool used here needs one of the two, because the result is dereferenced below.
        engine::GameObject* tip = held->findChild("Tip");
        if (!tip) tip = held->findChild("Scissor");
        // The pointer carries the tool's origin, not its tip, so the tip's offset is taken off the
        // goal. With the tool at (2, 1) and its tip at (2.5, 2) the reach is (0.5, 1), and a goal
        // of (0, 3) sends the pointer to (-0.5, 2). It is measured on each call because a tool can
        // turn in the hand, as the scissors do.
        const engine::Vec3 reach = centreOf(*tip) - held->transform().position();
        const engine::Vec3 to = point - reach;
        pointer().moveTo(pointer().worldToScreen({to.x, to.y, 0}));
        s().w.frames(frames);
    }
    // The tests count on this corner point lying clear of every zone, so that moving here ends the
    // contact.
    void away(int frames = 2) { tipTo({8.5f, 4.5f, 0}, frames); }
    void letGo() {
        pointer().release();
        // The second after the release gives the tool time to glide home and delayed steps time to
        // run; several tests check the next tool straight after this.
        s().w.runFor(1.0);
    }

    void sprayBothSides() {
        take("WaterSprayBottle");
        // 300 frames are 5 s, comfortably more than the roughly 4 s one side needs.
        tipOn(at("Hair/DryHair/SprayRight"), 60 * 5);
        tipOn(at("Hair/DryHair/SprayLeft"), 60 * 5);
        letGo();
        s().w.runFor(1.0);  // OnDoneSpray
    }
    void combAll() {
        take("Comb");
        // The nesting order matters: a zone touched out of turn is ignored, and a strand shows
        // only once the one before it is combed.
        for (int k = 0; k < 6; ++k)
            for (int n = 1; n <= 3; ++n)
                tipOn(at("Hair/Strands/Strand_" + std::to_string(k) + "/Zones/Zone" + std::to_string(n)), 3);
        letGo();
    }
    /// Keeps the scissors on lock `k` for `frames` frames, then takes them away.
    void cut(int k, int frames) {
        tipOn(at("Hair/Locks/Lock_" + std::to_string(k)), frames);
        away();
    }

    std::unique_ptr<level_screen_test::LevelScreenWorld> world;
    std::string root;
    // Not owned: it points into the current world, is set by take() and is read by tipTo().
    engine::GameObject* held = nullptr;
};

TEST_F(Haircut, EachVariantStartsWithTheSprayAndTheOtherToolsPutAway) {
    for (const Variant& v : kVariants) {
        SCOPED_TRACE(v.name);
        load(v.level, v.name);
        EXPECT_TRUE(s().active(root));
        for (const char* tool : {"WaterSprayBottle", "Comb", "Scissors", "HairDryer"}) {
            const bool first = std::string(tool) == "WaterSprayBottle";
            // A tool on offer has both the drag component and a picture that takes raycasts; one
            // put away has neither. Both are checked, since either alone could be left behind by a
            // step change.
            EXPECT_EQ(at(std::string("Tools/") + tool).getComponent<gameplay::UIDragObject>() != nullptr, first)
                << tool;
            EXPECT_EQ(at(std::string("Tools/") + tool).getComponent<engine::Image>()->raycastTarget, first) << tool;
        }
        EXPECT_TRUE(s().active(root + "/Hints/Pictures/Hint_0"));
        EXPECT_TRUE(s().active(root + "/Hints/Pictures/Hint_0/Hand")) << "the hint hand shows the gesture";
        EXPECT_EQ(alpha("Hair/WetHair/CrownLeft"), 0.0f);
        // The counter is static and so outlives a world. Expecting 6 on each pass of the loop also
        // shows that loading sets it anew instead of adding up to 12 or more.
        EXPECT_EQ(gameplay::HairCutting::TotalHairs, 6) << "six locks to cut";
        EXPECT_EQ(manager().CombHairs.size(), 6u);
        EXPECT_EQ(errors(), "") << "the scene names nothing it lacks";
    }
}

TEST_F(Haircut, ASideWetsInAboutFourSecondsAndTheSecondSideFinishesTheSpraying) {
    // Either side may come first; only the second one completes the step.
    for (const bool rightFirst : {true, false}) {
        SCOPED_TRACE(rightFirst ? "right first" : "left first");
        load(1, "LongStraight");
        const std::string first = rightFirst ? "Right" : "Left", second = rightFirst ? "Left" : "Right";
        take("WaterSprayBottle");
        EXPECT_FALSE(s().active(root + "/Hints/Pictures/Hint_0/Hand")) << "the hint hand hides while the tool is held";
        tipOn(at("Hair/DryHair/Spray" + first), 1);
        s().w.runFor(1.0);
        EXPECT_TRUE(audible("water_spray"));
        EXPECT_TRUE(s().active(root + "/Tools/WaterSprayBottle/Mist"));
        EXPECT_GT(alpha("Hair/WetHair/Crown" + first), 0.3f) << "the wet layer shows at once";
        EXPECT_EQ(alpha("Hair/WetHair/Crown" + second), 0.0f);
        s().w.runFor(1.2);  // 2.2 s: the wet layer is full, the dry one starts to go
        // The two fades run one after the other: the wet layer reaches full first, and only then
        // does the dry layer go. At this point the dry side must therefore still be nearly opaque.
        EXPECT_GE(alpha("Hair/WetHair/Side" + first), 1.0f);
        EXPECT_GT(alpha("Hair/DryHair/Side" + first), 0.8f);
        s().w.runFor(1.6);  // 3.8 s
        // The checks at 3.8 s and 4.5 s bracket the moment a side is done. A change to the fade
        // speeds has to keep it between the two or move these times.
        EXPECT_FALSE(rightFirst ? manager().isDoneRightSpray : manager().isDoneLeftSpray);
        s().w.runFor(0.7);  // 4.5 s
        EXPECT_TRUE(rightFirst ? manager().isDoneRightSpray : manager().isDoneLeftSpray);
        EXPECT_TRUE(s().active(root + "/Hair/DryHair")) << "one side alone does not finish the step";

        tipOn(at("Hair/DryHair/Spray" + second), 3);
        EXPECT_TRUE(audible("water_spray"));
        s().w.runFor(4.5);
        EXPECT_FALSE(s().active(root + "/Hair/DryHair")) << "both sides wet: the dry hair goes";
        EXPECT_EQ(s().w.console.count("Complete"), 1u);
        // The spray back over a side after the step: nothing is completed again.
        manager().SetRightBool(true);
        manager().OnEnterRight();
        manager().SetRightBool(false);
        EXPECT_EQ(s().w.console.count("Complete"), 1u);
        letGo();
        EXPECT_NE(at("Tools/Comb").getComponent<gameplay::UIDragObject>(), nullptr) << "a second later the comb";
        EXPECT_TRUE(at("Tools/Comb").getComponent<engine::Image>()->raycastTarget);
        EXPECT_FALSE(at("Tools/WaterSprayBottle").getComponent<engine::Image>()->raycastTarget);
        EXPECT_TRUE(s().active(root + "/Hints/Pictures/Hint_1"));
        EXPECT_FALSE(s().active(root + "/Hints/Pictures/Hint_0")) << "the card shows the current tool only";
        EXPECT_FALSE(s().active(root + "/Tools/WaterSprayBottle/Mist"));
        EXPECT_FALSE(audible("water_spray"));
        EXPECT_EQ(sprite("Face/Lips"), "mouth_smile") << "the customer smiles";
    }
}

TEST_F(Haircut, LeavingAZoneStopsTheWettingAndComingBackGoesOnFromThere) {
    load(1, "Curly");
    take("WaterSprayBottle");
    tipOn(at("Hair/DryHair/SprayRight"), 1);
    s().w.runFor(1.0);
    away();
    EXPECT_FALSE(audible("water_spray"));
    EXPECT_FALSE(s().active(root + "/Tools/WaterSprayBottle/Mist"));
    const float wet = alpha("Hair/WetHair/CrownRight");
    s().w.runFor(2.0);
    EXPECT_EQ(alpha("Hair/WetHair/CrownRight"), wet) << "away from the zone nothing changes";
    tipOn(at("Hair/DryHair/SprayRight"), 1);
    s().w.runFor(0.5);
    EXPECT_GT(alpha("Hair/WetHair/CrownRight"), wet);
    // Half a second more must raise the alpha, which a restart from zero would not do at the same
    // pace, and the upper bound rules out a jump to full.
    EXPECT_LT(alpha("Hair/WetHair/CrownRight"), wet + 0.4f) << "it goes on from where it was";

    // In one zone and then the other before leaving the first: the mist and the sound stay on.
    manager().SetLeftBool(true);
    manager().SetRightBool(false);
    s().w.frames(1);
    EXPECT_TRUE(audible("water_spray"));
    EXPECT_TRUE(s().active(root + "/Tools/WaterSprayBottle/Mist"));
}

TEST_F(Haircut, CombZonesCountOnlyInOrderAndTheSixthStrandEndsTheCombing) {
    load(1, "LongStraight");
    sprayBothSides();
    take("Comb");
    // Returns a pointer because a lambda's deduced return type drops references; returning at()
    // directly would ask for a copy of the object.
    auto zone = [&](int k, int n) {
        return &at("Hair/Strands/Strand_" + std::to_string(k) + "/Zones/Zone" + std::to_string(n));
    };
    // The zones are touched in the order 2, 1, 3, 2, 3, and the fill goes 0, 0.3, 0.3, 0.5, 1.0:
    // only the touches that are next in turn move it.
    tipOn(*zone(0, 2), 3);
    EXPECT_EQ(fill(0), 0.0f) << "zone 2 first is ignored";
    tipOn(*zone(0, 1), 3);
    tipOn(*zone(0, 3), 3);
    EXPECT_FLOAT_EQ(fill(0), 0.3f) << "zone 3 straight after zone 1 is ignored";
    tipOn(*zone(0, 2), 3);
    EXPECT_FLOAT_EQ(fill(0), 0.5f);
    EXPECT_FALSE(s().active(root + "/Hair/Strands/Strand_1"));
    tipOn(*zone(0, 3), 3);
    EXPECT_FLOAT_EQ(fill(0), 1.0f);
    EXPECT_TRUE(s().active(root + "/Hair/Strands/Strand_1")) << "the next strand shows";
    EXPECT_FALSE(s().active(root + "/Hair/Strands/Strand_0/Zones")) << "a combed strand's zones go";
    for (int k = 1; k < 6; ++k)
        for (int n = 1; n <= 3; ++n) tipOn(*zone(k, n), 3);
    // One counter goes up and the other down. The step ends when the second reaches zero, as the
    // next test shows by starting it too high.
    EXPECT_EQ(manager().hairCount, 6);
    EXPECT_EQ(manager().TotalhairCounter, 0);
    EXPECT_FALSE(hasLine("CombHairs has no strand")) << "no seventh strand is asked for";
    EXPECT_FALSE(s().active(root + "/Hair/Strands")) << "the combed strands and the comb hint go";
    EXPECT_FALSE(s().active(root + "/Hair/WetHair"));
    EXPECT_TRUE(s().active(root + "/Hair/Locks"));
    // Checked before letGo(): the handover happens while the pointer is still pressed, so the comb
    // loses its drag component in the player's hand.
    EXPECT_NE(at("Tools/Scissors").getComponent<gameplay::UIDragObject>(), nullptr);
    EXPECT_EQ(at("Tools/Comb").getComponent<gameplay::UIDragObject>(), nullptr);
    letGo();
}

TEST_F(Haircut, MoreStrandsToCombThanTheSceneHoldsIsAnErrorNotACrash) {
    load(1, "Curly");
    // With 7 to comb, one is still owed after the sixth strand, so the manager looks for index 6
    // in a list whose last index is 5.
    manager().TotalhairCounter = 7;
    sprayBothSides();
    combAll();
    EXPECT_TRUE(hasLine("CombHairs has no strand 6 to show next"));
    EXPECT_FALSE(s().active(root + "/Hair/Locks")) << "the step does not complete";
}

TEST_F(Haircut, ScissorsSnipWhileOpenAndACutAddsUpOverPasses) {
    load(3, "Mop");
    sprayBothSides();
    combAll();
    take("Scissors");
    EXPECT_FLOAT_EQ(at("Tools/Scissors").transform().localEulerAngles().z, 90.0f);
    EXPECT_TRUE(audible("scissor")) << "pressed: open at 90 degrees, snipping";
    manager().ChageScissorAngel(45.0f);
    EXPECT_FALSE(audible("scissor")) << "any other angle stops the sound";
    // Back to the open angle, so that the cutting below starts from the state a press leaves.
    manager().ChageScissorAngel(90.0f);

    auto& lock = *at("Hair/Locks/Lock_0").getComponent<gameplay::HairCutting>();
    EXPECT_TRUE(s().active(root + "/Hair/Locks/Lock_0/CutMark1"));
    const float frame = 1.0f / 60.0f;
    cut(0, 31);  // 0.5 s of contact (the frame it enters counts no stay)
    // The tolerance is 0.6 of a frame, 0.01 s, so a timer that is one whole frame out (about
    // 0.0167 s) fails.
    EXPECT_NEAR(lock.temp.a, 0.5f, 0.6f * frame) << "the cut timer";
    EXPECT_FALSE(lock.FirstDone);
    EXPECT_EQ(sprite("Hair/Locks/Lock_0"), "hc_mop_lock_long");
    EXPECT_FALSE(s().active(root + "/Tools/Scissors/Snip")) << "the snip effect goes with the scissors";
    s().w.runFor(1.0);
    EXPECT_NEAR(lock.temp.a, 0.5f, 0.6f * frame) << "the timer waits while the scissors are away";
    tipOn(at("Hair/Locks/Lock_0"), 1);
    int second = 0;
    // The 0.5 s from the first pass should leave 0.4 s, or 24 frames. A timer that had started
    // over would need about 54, which still fits under the limit of 60, so the check below fails
    // with the real number.
    while (!lock.FirstDone && second < 60) {
        s().w.frames(1);
        ++second;
        if (second == 2) {
            EXPECT_TRUE(s().active(root + "/Tools/Scissors/Snip")) << "snipping shows";
        }
    }
    EXPECT_NEAR(static_cast<float>(second) * frame, 0.4f, 1.5f * frame)
        << "the first cut comes at the end of a 0.4 s second pass";
    EXPECT_EQ(sprite("Hair/Locks/Lock_0"), "hc_mop_lock_cut1");
    EXPECT_FALSE(s().active(root + "/Hair/Locks/Lock_0/CutMark1"));
    EXPECT_TRUE(s().active(root + "/Hair/Locks/Lock_0/CutMark2")) << "the hint moves on to the second cut";
    EXPECT_EQ(gameplay::HairCutting::TotalHairs, 6) << "a first cut counts nothing off";
    s().w.frames(60);
    EXPECT_TRUE(lock.DoneHair);
    EXPECT_EQ(sprite("Hair/Locks/Lock_0"), "hc_mop_lock_cut2");
    // The blades reach across the neighbouring lock too: each lock cut through counts once.
    int done = 0;
    for (int k = 0; k < gameplay::HairCutting::kLocks; ++k)
        done += at("Hair/Locks/Lock_" + std::to_string(k)).getComponent<gameplay::HairCutting>()->DoneHair ? 1 : 0;
    EXPECT_EQ(gameplay::HairCutting::TotalHairs, gameplay::HairCutting::kLocks - done);
    away();
    pointer().release();
    s().w.frames(2);
    EXPECT_FLOAT_EQ(at("Tools/Scissors").transform().localEulerAngles().z, 0.0f);
    EXPECT_FALSE(audible("scissor"));
}

TEST_F(Haircut, TheSixthLockSendsDoneCuttingOnceAndTheDryerTakesOver) {
    load(1, "LongStraight");
    sprayBothSides();
    combAll();
    take("Scissors");
    // In the test above a lock is cut through within 0.5 + 0.4 + 1 = 1.9 s of contact; 120 frames
    // give 119 counted ones, about 1.98 s.
    for (int k = 0; k < 6; ++k) cut(k, 120);
    EXPECT_EQ(gameplay::HairCutting::TotalHairs, 0);
    EXPECT_EQ(s().w.console.count("CompleteCutting"), 1u);
    for (int k = 0; k < 6; ++k) cut(k, 60);  // over the cut locks again
    EXPECT_EQ(s().w.console.count("CompleteCutting"), 1u);
    letGo();
    EXPECT_FALSE(s().active(root + "/Hair/Locks"));
    EXPECT_TRUE(s().active(root + "/Hair/Drying"));
    EXPECT_EQ(at("Tools/Scissors").getComponent<engine::PointerEventRelay>(), nullptr);
    EXPECT_NE(at("Tools/HairDryer").getComponent<gameplay::UIDragObject>(), nullptr);
    EXPECT_TRUE(s().active(root + "/Hints/Pictures/Hint_3"));
    EXPECT_FALSE(s().active(root + "/Hints/Pictures/Hint_2"));
}

TEST_F(Haircut, DryingCountsOnlyInAZoneAndTheNewHairstyleStays) {
    load(1, "LongStraight");  // TimeToHairDrying 3: four ticks of a second
    // The times below are built on this value, so the test stops here if the scene's number
    // changes.
    ASSERT_EQ(manager().TimeToHairDrying, 3);
    sprayBothSides();
    combAll();
    take("Scissors");
    for (int k = 0; k < 6; ++k) cut(k, 120);
    letGo();
    take("HairDryer");
    tipOn(at("Hair/Drying/DryRight"), 3);
    EXPECT_TRUE(audible("hair_dryer"));
    // The two animations on this object are told apart by component order: index 0 plays for the
    // right zone, index 1 for the left.
    EXPECT_TRUE(at("Hair/Drying").getComponents<gameplay::SpriteAnimation>()[0]->isPlaying());
    EXPECT_FALSE(at("Hair/Drying").getComponents<gameplay::SpriteAnimation>()[1]->isPlaying());
    s().w.runFor(2.5);
    away();
    EXPECT_FALSE(audible("hair_dryer"));
    EXPECT_EQ(sprite("Hair/Drying"), "hc_long_drying") << "the dryer away: the resting picture";
    s().w.runFor(3.0);
    // About 2.5 s of contact gave two ticks, 3 to 2 to 1. The 2.2 s in the left zone bring the
    // other two, the last of which sets the final picture.
    EXPECT_EQ(manager().TimeToHairDrying, 1) << "no ticks away from the zones";
    tipOn(at("Hair/Drying/DryLeft"), 3);
    EXPECT_TRUE(at("Hair/Drying").getComponents<gameplay::SpriteAnimation>()[1]->isPlaying());
    s().w.runFor(2.2);
    EXPECT_EQ(sprite("Hair/Drying"), "hc_long_final");
    EXPECT_EQ(at("Tools/HairDryer").getComponent<gameplay::UIDragObject>(), nullptr);
    EXPECT_EQ(gameplay::DyeingBrush::TotalHairs, 5) << "the dye targets' shared count after drying";
    letGo();  // the dryer glides home out of the zone
    // Leaving a zone earlier put the resting picture back; once drying is finished the same exit
    // must not do so.
    EXPECT_EQ(sprite("Hair/Drying"), "hc_long_final") << "the new hairstyle survives the dryer leaving";
    EXPECT_FALSE(audible("hair_dryer"));
    EXPECT_TRUE(s().active(root + "/Face/HappyEyes"));
    EXPECT_FALSE(s().active(root + "/Hints/Panel")) << "the hint card goes at the end";
    s().w.runFor(3.0);
    EXPECT_EQ(snipwell::currentLevelOutcome(), snipwell::LevelOutcome::Completed);
}

TEST_F(Haircut, LeavingOneDryingZoneWithTheOtherOccupiedKeepsDrying) {
    load(3, "Quiff");
    manager().TimeToHairDrying = 3;
    manager().OnEnterSide(0);
    manager().OnEnterSide(1);
    manager().SetBoolDry(0);
    EXPECT_TRUE(audible("hair_dryer"));
    // Both zones were entered, yet the count still drops once a second: 3, 2, 1, 0. The extra 0.05
    // s clears the third tick and stays well short of a fourth, which would finish the drying.
    s().w.runFor(3.05);
    EXPECT_EQ(manager().TimeToHairDrying, 0);
    manager().SetBoolDry(1);
    s().w.runFor(2.0);
    EXPECT_EQ(manager().TimeToHairDrying, 0) << "both zones left: drying stops";
    EXPECT_FALSE(audible("hair_dryer"));
}

TEST_F(Haircut, ASecondSmileWithinThreeSecondsRestartsTheThreeSeconds) {
    load(1, "Curly");
    auto* lips = at("Face/Lips").getComponent<gameplay::SpriteAnimation>();
    manager().Simle();
    s().w.runFor(2.0);
    manager().Simle();
    s().w.runFor(2.5);
    // The first smile alone would have ended at 3 s. The second, made at 2 s, ends at 5 s, so the
    // lips still rest at 4.5 s and move again at 5.1 s.
    EXPECT_FALSE(lips->isPlaying()) << "4.5 s after the first smile, 2.5 s after the second: still smiling";
    EXPECT_EQ(sprite("Face/Lips"), "mouth_smile");
    s().w.runFor(0.6);
    EXPECT_TRUE(lips->isPlaying());
    EXPECT_EQ(sprite("Face/Lips"), "lips_girl");
}

TEST_F(Haircut, TheBuiltInPlayerPlaysEveryVariantToTheCompletePanel) {
    for (const Variant& v : kVariants) {
        SCOPED_TRACE(v.name);
        load(v.level, v.name);
        s().w.world->system<gameplay::Autoplayer>().start();
        int markers = 0;
        bool shown = false;
        // The limit of 7200 frames, 120 s of game time, makes a stuck run end in a failed check
        // instead of hanging.
        for (int frame = 0; frame < 60 * 120 && snipwell::currentLevelOutcome() != snipwell::LevelOutcome::Completed;
             ++frame) {
            s().w.frames(1);
            const bool now = s().active("Canvas/ActivityComplete");
            // Adds one only on the frame the panel appears, however long it stays: hidden, shown,
            // shown, hidden, shown counts 2.
            markers += now && !shown;
            shown = now;
        }
        EXPECT_EQ(snipwell::currentLevelOutcome(), snipwell::LevelOutcome::Completed);
        EXPECT_EQ(markers, 4) << "a marker after the spray, the comb, the scissors and the dryer";
        EXPECT_EQ(s().w.world->system<gameplay::Autoplayer>().presses(), 4u) << "each tool taken once";
        // Finishing stores the following level: 2 after level 1, and 4 after level 3.
        EXPECT_EQ(s().w.prefs->getInt("levelNumber", 0), v.level + 1);
        EXPECT_EQ(errors(), "");
    }
}

}  // namespace
