// The strokes of the dye brush on locks and streaks, through real trigger entries of the brush's
// tip: how many it takes, what does not count, and when the level's count reaches its end.

#include <gtest/gtest.h>

#include "engine/physics/box_collider_2d.h"
#include "gameplay/dye/dye_test_support.h"
#include "gameplay/dye/dyeing_brush.h"
#include "gameplay/dye/girl_dying_manager.h"
#include "gameplay/tools/ui_drag_object.h"

namespace {

using gameplay::DyeingBrush;

TEST(DyeStrokes, EighteenEntriesFinishALockAndCountItOnce) {
    dye_test::DyeLevel level(3);
    ASSERT_EQ(level.error, "");
    ASSERT_EQ(*DyeingBrush::TotalHairs, 3) << "the level's own count, set on its first frame";
    const struct {
        int strokes;
        float alpha;
        int left;
        bool colliderOn;
    } cases[] = {{1, 0.05f, 3, true}, {17, 0.85f, 3, true}, {18, 1.0f, 2, false}, {25, 1.0f, 2, false}};
    int done = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.strokes);
        level.strokes({0, 0}, c.strokes - done);
        done = c.strokes;
        EXPECT_NEAR(level.image("Level/DyeHair/Lock0").color.a, c.alpha, 1e-4f);
        EXPECT_EQ(level.image("Level/DyeHair/Lock0").color.r, 1.0f) << "the lock keeps its colour, only deepens";
        EXPECT_EQ(*DyeingBrush::TotalHairs, c.left);
        EXPECT_EQ(level.at("Level/DyeHair/Lock0/Hit").getComponent<engine::BoxCollider2D>()->enabled(), c.colliderOn);
    }
}

TEST(DyeStrokes, HoldingStillOrAnotherObjectInsideAddsNothing) {
    dye_test::DyeLevel level(3);
    ASSERT_EQ(level.error, "");
    level.tipTo("Brush", "DyeBrushInner", {1, 0}, 120);  // two seconds inside the lock
    EXPECT_NEAR(level.image("Level/DyeHair/Lock1").color.a, 0.05f, 1e-4f);
    // The shower's head passing through is not the brush.
    for (int i = 0; i < 20; ++i) {
        level.tipTo("Shower", "Head", {2, 0});
        level.tipTo("Shower", "Head", {2, -1});
    }
    EXPECT_EQ(level.image("Level/DyeHair/Lock2").color.a, 0.0f);
}

TEST(DyeStrokes, ACountedLockIsNeverCountedAgain) {
    dye_test::DyeLevel level(3);
    ASSERT_EQ(level.error, "");
    level.strokes({0, 0}, 18);
    ASSERT_EQ(*DyeingBrush::TotalHairs, 2);
    // The scene could switch the collider back on and fade the lock: strokes finish it again, uncounted.
    level.at("Level/DyeHair/Lock0/Hit").getComponent<engine::BoxCollider2D>()->setEnabled(true);
    level.image("Level/DyeHair/Lock0").color.a = 0.0f;
    level.strokes({0, 0}, 18);
    EXPECT_EQ(level.image("Level/DyeHair/Lock0").color.a, 1.0f);
    EXPECT_EQ(*DyeingBrush::TotalHairs, 2);
    EXPECT_EQ(level.linesWith("Complete Color"), 0);
}

TEST(DyeStrokes, TheLastOfEightLocksCompletesTheDyeingExactlyOnce) {
    dye_test::DyeLevel level(8);
    ASSERT_EQ(level.error, "");
    for (int i = 0; i < 7; ++i) level.strokes({static_cast<float>(i), 0.0f}, 18);
    EXPECT_EQ(level.linesWith("Complete Color"), 0);
    EXPECT_EQ(level.markers(), 0);
    level.strokes({7, 0}, 17);
    EXPECT_EQ(level.linesWith("Complete Color"), 0);
    level.strokes({7, 0}, 1);
    EXPECT_EQ(level.linesWith("Complete Color"), 1);
    EXPECT_EQ(level.markers(), 1);
    // More strokes over finished locks change nothing.
    for (int i = 0; i < 8; ++i) level.strokes({static_cast<float>(i), 0.0f}, 3);
    level.w->frames(2);
    EXPECT_EQ(level.linesWith("Complete Color"), 1);
    EXPECT_EQ(level.markers(), 1);
    EXPECT_EQ(*DyeingBrush::TotalHairs, 0);
    EXPECT_NE(level.at("Level/Shower").getComponent<gameplay::UIDragObject>(), nullptr);
}

TEST(DyeStrokes, EachLevelStartsFromItsOwnCount) {
    // A level whose count was left at 1 by another level (or a drying step) still needs all its locks.
    DyeingBrush::TotalHairs = 1;
    dye_test::DyeLevel level(2);
    ASSERT_EQ(level.error, "");
    level.strokes({0, 0}, 18);
    EXPECT_EQ(level.linesWith("Complete Color"), 0);
    level.strokes({1, 0}, 18);
    EXPECT_EQ(level.linesWith("Complete Color"), 1);
}

TEST(DyeLook, TheColourSetGivesTheDriedLookTheStreaksAndTheWish) {
    dye_test::DyeLevel level(2);
    ASSERT_EQ(level.error, "");
    auto& m = level.manager();
    EXPECT_EQ(m.AfterDryerImage.name(), "dry1");
    EXPECT_EQ(m.AfterSterakFinal.name(), "final1");
    EXPECT_EQ(m.SterakBefore.name(), "streak1");
    EXPECT_EQ(level.image("Level/Wish").sprite.name(), "final1");
}

TEST(DyeLook, AColourSetOutsideTheStylesFallsBackToTheFirst) {
    const struct {
        int colorId;
        const char* wish;
        bool error;
    } cases[] = {{0, "final0", false}, {1, "final1", false}, {2, "final0", true}, {-1, "final0", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.colorId);
        dye_test::DyeLevel level(2, false, c.colorId);
        ASSERT_EQ(level.error, "");
        EXPECT_EQ(level.image("Level/Wish").sprite.name(), c.wish);
        EXPECT_EQ(level.manager().AfterDryerImage.name(), std::string(c.wish) == "final1" ? "dry1" : "dry0");
        EXPECT_EQ(!level.w->console.lines().empty(), c.error);
    }
}

}  // namespace
