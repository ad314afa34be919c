// The shave tips on a small face: which tags each tip handles and how it re-tags and counts them,
// the machine's and razor's retirement, and the plucker's close-and-reopen. The tips are moved over
// the hairs and patches, so every touch is a real trigger notification.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/physics/box_collider_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/ui/image.h"
#include "gameplay/animation/sprite_animation.h"
#include "gameplay/shave/plucker.h"
#include "gameplay/shave/shave_test_support.h"
#include "gameplay/tools/ui_drag_object.h"

namespace {

using gameplay_test::object;
using Strings = std::vector<std::string>;

/// A hair or patch on the face: its tag, its picture and whether the picture starts enabled.
struct Target {
    // Decides which tip reacts to the target; a tip leaves other tags as they are.
    const char* tag;
    const char* sprite;
    // False for a patch that has no foam yet: the foam tip switches the picture on, so
    // "ShavingForm off" becomes "GraySkin foam".
    bool imageOn = true;
};

// The level's root takes the tips' upward messages ("Ping" on a Probe). Targets lie 1 unit apart
// on the x axis; the tool rests far away with its tip 0.5 above its centre, and with `animated` it
// runs a frame animation as the machine does.
std::string scene(const std::string& tip, const std::vector<Target>& targets, bool animated) {
    // Target i is named Ti and stands at x = i. The tip's box is 0.2 wide and a target's 0.12, so
    // they meet within 0.16 of each other, far less than the spacing of 1; a touch therefore
    // reaches one target.
    std::string face;
    for (size_t i = 0; i < targets.size(); ++i) {
        const Target& t = targets[i];
        face += std::string(i ? "," : "") + R"({"name": "T)" + std::to_string(i) + R"(", "tag": ")" + t.tag +
                R"(", "position": [)" + std::to_string(i) + R"(, 0], "components": [{"type": "Image", "sprite": ")" +
                t.sprite + R"(", "enabled": )" + (t.imageOn ? "true" : "false") +
                R"(, "raycastTarget": false}, {"type": "BoxCollider2D", "size": [0.12, 0.12], "isTrigger": true}]})";
    }
    // With the tip on a target at y = 0 the tool's centre is at -0.5 and its 0.8 box reaches from
    // -0.9 to -0.1. The target's box ends at -0.06, so the tool's body stays clear of it and the
    // tip alone makes the touch.
    return std::string(R"({"templates": {
        "Bits": {"name": "Bits", "position": [0, -0.1], "components": [{"type": "Image", "sprite": "bits", "raycastTarget": false},
                                                                   {"type": "CutHairFall", "gravityScale": 0.6, "seconds": 0.5}]}},
      "objects": [)") +
           gameplay_test::kCamera + R"(,
        {"name": "Level", "components": [{"type": "Probe"}], "children": [
          {"name": "Face", "children": [)" +
           face + R"(]},
          {"name": "Shadow", "components": [{"type": "Image", "sprite": "shadow", "raycastTarget": false}]},
          {"name": "Tool", "position": [-6, 3], "components": [
            {"type": "Image", "sprite": "tool"}, {"type": "BoxCollider2D", "size": [0.8, 0.8]},
            {"type": "Rigidbody2D", "bodyType": "Kinematic"},
            )" +
           (animated ? R"({"type": "SpriteAnimation", "frames": ["tool"]}, )" : "") + R"({"type": "UIDragObject"}],
           "children": [{"name": "Tip", "position": [0, 0.5], "components": [
             {"type": "BoxCollider2D", "size": [0.2, 0.2], "isTrigger": true}, )" +
           tip + R"(]}]}]}]})";
}

class ShaveTip : public ::testing::Test {
protected:
    // The journal is shared by all probes and outlives a world, so it is emptied first; otherwise
    // a Ping from one case would count in the next. Sprites are added before the text is loaded
    // because the scene refers to them by name. An empty string from loadText means success.
    void load(const std::string& tip, const std::vector<Target>& targets, bool animated = true) {
        testing_support::Probe::journal().clear();
        w = std::make_unique<testing_support::TestWorld>(shave_test::registerTypes);
        shave_test::addSprites(
            *w->world, {"hair", "stubble", "foam", "patch", "pluck", "bits", "shadow", "tool", "open", "closed"});
        ASSERT_EQ(w->loadText(scene(tip, targets, animated)), "");
        w->frames(1);
    }
    engine::GameObject& tool() { return object(*w->world, "Level/Tool"); }
    engine::GameObject& target(size_t i) { return object(*w->world, "Level/Face/T" + std::to_string(i)); }
    // Each touch takes its own frame. To touch a target a second time the order must leave it in
    // between, as {0, 1, 0} does, so that the return is a new contact and not the old one going
    // on.
    void visit(const std::vector<size_t>& order) {
        for (size_t i : order) shave_test::touch(*w, tool(), target(i));
    }
    /// The cut-hair bits showing (still falling) below target i; they come out of one pool under
    /// the face, straight below the hair they were cut from.
    std::vector<engine::GameObject*> bitsOf(size_t i) {
        std::vector<engine::GameObject*> out;
        const engine::Vec3 hair = target(i).transform().position();
        for (const auto& c : object(*w->world, "Level/Face").children()) {
            const engine::Vec3 at = c->transform().position();
            // Targets are 1 apart on x and a bit falls straight down, so comparing x is enough to
            // tell whose bit it is. The activeSelf test leaves out pooled bits that have finished
            // their fall and are hidden until the next cut.
            if (c->name() == "Bits" && c->activeSelf() && std::abs(at.x - hair.x) < 1e-4f && at.y < hair.y)
                out.push_back(c.get());
        }
        return out;
    }
    /// "tag picture", with "+cut" for a cut-hair bit showing ("+cutN" for N of them), "+falls" for
    /// a rigid body; "tag inactive" for a deactivated object; the picture is "off" while its Image is
    /// disabled.
    std::string state(size_t i) {
        // A hair cut once by the machine reads "RazerHair stubble+cut". An active target must
        // still have its Image, as the pointer is used unchecked; the test that destroys the Image
        // reads the tag directly instead.
        engine::GameObject& o = target(i);
        if (!o.activeSelf()) return o.tag() + " inactive";
        const auto* image = o.getComponent<engine::Image>();
        std::string s = o.tag() + " " + (image->enabled() ? image->sprite.name() : "off");
        if (const size_t bits = bitsOf(i).size(); bits > 0) s += bits == 1 ? "+cut" : "+cut" + std::to_string(bits);
        if (o.getComponent<engine::Rigidbody2D>()) s += "+falls";
        return s;
    }
    // Counts deliveries of the tip's upward message to the probe on Level. Other journal entries
    // end differently and are left out.
    long messages() {
        const auto& j = testing_support::Probe::journal();
        return std::count_if(j.begin(), j.end(), [](const std::string& e) { return e.ends_with(".Ping"); });
    }
    // A finished tip has its collider disabled, so later hairs no longer reach it. This can be
    // read straight after the touch, while the removal of the drag component is checked a frame
    // later.
    bool tipTouches() { return object(*w->world, "Level/Tool/Tip").getComponent<engine::BoxCollider2D>()->enabled(); }

    std::unique_ptr<testing_support::TestWorld> w;
};

// AfterCollision is the picture a cut hair gets, and ImageToOff is the object hidden when the
// third hair is cut. The razor below sets neither, so its hairs lose their picture and the shadow
// stays.
constexpr const char* kMachine =
    R"({"type": "ShavingMachineRazer", "TotalHairs": 3, "MessageToSendUp": "Ping", "AfterCollision": "stubble",
        "HairTemplate": "Bits", "ImageToOff": "Level/Shadow"})";
constexpr const char* kRazor =
    R"({"type": "ShavingMachineRazer", "isRazor": true, "TotalHairs": 2, "MessageToSendUp": "Ping", "HairTemplate": "Bits"})";

TEST_F(ShaveTip, EachTipHandlesItsOwnTagsReTagsThemAndCountsEachObjectOnce) {
    // The targets called foam and foamed share a sprite. The first is a bare patch with its
    // picture off, which the foam tip handles; the second is already covered and tagged GraySkin,
    // which the razor wipes.
    const Target beard{"BeardHair", "hair"}, stubble{"RazerHair", "stubble"}, foam{"ShavingForm", "foam", false},
        foamed{"GraySkin", "foam"}, pluck{"Plucker", "pluck"}, patch{"AfterShave", "patch"};
    const struct {
        const char* what;
        std::string tip;
        std::vector<Target> targets;
        // Indices into targets, in the order of touching, with repeats allowed. In the first case
        // 0, 1, 0, 2 counts 1, 2, 2, 3: the second visit to 0 finds a RazerHair and adds nothing.
        // The tip then finishes, so 3 and 4 keep their tag.
        std::vector<size_t> visits;
        // Listed by target and not by visit. The razor's mixed case visits 4 before 3: the beard
        // hair at 4 is met while the razor still works and is left alone because of its tag, not
        // because the tip has retired.
        Strings after;
        // Drives four checks together: one message or none, the tip's collider off or on, and the
        // drag component gone or kept, plus the extra frame between them.
        bool finished;
    } cases[] = {
        {"the machine finishes on the third distinct hair; the same hair again counts nothing",
         kMachine,
         {beard, beard, beard, beard, beard},
         {0, 1, 0, 2, 3, 4},
         {"RazerHair stubble+cut", "RazerHair stubble+cut", "RazerHair stubble+cut", "BeardHair hair",
          "BeardHair hair"},
         true},
        {"the machine ignores stubble, foam, pluckable hairs and patches",
         R"({"type": "ShavingMachineRazer", "TotalHairs": 1, "MessageToSendUp": "Ping", "AfterCollision": "stubble", "HairTemplate": "Bits"})",
         {stubble, foamed, foam, pluck, patch},
         {0, 1, 2, 3, 4},
         {"RazerHair stubble", "GraySkin foam", "ShavingForm off", "Plucker pluck", "AfterShave patch"},
         false},
        {"the razor wipes foam without counting it and counts only stubble",
         kRazor,
         {foamed, stubble, foamed, stubble, beard},
         {0, 1, 2, 4, 3},
         {"GraySkin off", "Comb off+cut", "GraySkin off", "Comb off+cut", "BeardHair hair"},
         true},
        {"foam alone never brings the razor closer to the end",
         kRazor,
         {foamed, foamed, foamed},
         {0, 1, 2, 0},
         {"GraySkin off", "GraySkin off", "GraySkin off"},
         false},
        {"the foam shows on each patch once; other tags are ignored",
         R"({"type": "ShavingForm", "TotalBubbles": 2, "MessageToSend": "Ping"})",
         {foam, beard, foam},
         {0, 1, 0},
         {"GraySkin foam", "BeardHair hair", "ShavingForm off"},
         false},
        {"the foam left at 0 bubbles finishes on its first patch",
         R"({"type": "ShavingForm", "MessageToSend": "Ping"})",
         {foam, foam},
         {0, 1},
         {"GraySkin foam", "ShavingForm off"},
         true},
        {"the plucker pulls out pluckable hairs only",
         R"({"type": "Plucker", "PluckingHairs": 2, "MessageTosend": "Ping", "Pluck1": "open", "Pluck2": "closed"})",
         {pluck, patch, pluck},
         {0, 1, 2},
         {"GraySkin pluck+falls", "AfterShave patch", "GraySkin pluck+falls"},
         true},
        {"the after-shave deactivates a patch on first touch and never counts it again",
         R"({"type": "Plucker", "isAfterShave": true, "PluckingHairs": 2, "MessageTosend": "Ping"})",
         {patch, pluck, patch},
         {0, 1, 0},
         {"GraySkin inactive", "Plucker pluck", "AfterShave patch"},
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        load(c.tip, c.targets);
        visit(c.visits);
        for (size_t i = 0; i < c.after.size(); ++i) EXPECT_EQ(state(i), c.after[i]) << "target " << i;
        // A finished tip must have sent one message, even in the cases that go on touching targets
        // afterwards.
        EXPECT_EQ(messages(), c.finished ? 1 : 0);
        EXPECT_EQ(tipTouches(), !c.finished);
        // The finishing touch is the last visit in several cases, so one more frame is run to let
        // the removal of the drag component take effect before it is looked up.
        w->frames(1);
        EXPECT_EQ(tool().getComponent<gameplay::UIDragObject>() != nullptr, !c.finished);
        // Reading front() in the message does not break on an empty console, because gtest
        // evaluates the streamed text just when the check fails, and then there is a line to show.
        EXPECT_TRUE(w->console.lines().empty()) << w->console.lines().front().text;
    }
}

TEST_F(ShaveTip, OnlyTheMachineStopsItsAnimationAndHidesItsImageWhenItFinishes) {
    const struct {
        const char* what;
        std::string tip;
        Target hair;
        bool machine;
    } cases[] = {
        {"machine", kMachine, {"BeardHair", "hair"}, true},
        {"razor", kRazor, {"RazerHair", "stubble"}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Three hairs suit both totals. The razor reaches its 2 on the second visit and the
        // machine its 3 on the third, so the checks between those visits see a razor that has
        // finished and has left the shadow and the animation alone.
        load(c.tip, {c.hair, c.hair, c.hair});
        visit({0});
        // The effect shows where its template sits relative to the hair, and falls from there.
        ASSERT_EQ(bitsOf(0).size(), 1u);
        // The template sits at y = -0.1, so for a hair at y = 0 the bit must show at -0.1 in the
        // frame of the cut. The last check of the loop then finds the same bit lower down, two
        // visits later.
        EXPECT_NEAR(bitsOf(0)[0]->transform().position().y, target(0).transform().position().y - 0.1f, 1e-5f);
        visit({1});
        EXPECT_TRUE(object(*w->world, "Level/Shadow").activeSelf());
        EXPECT_TRUE(tool().getComponent<gameplay::SpriteAnimation>()->enabled());
        visit({2});
        EXPECT_EQ(messages(), 1);
        EXPECT_EQ(object(*w->world, "Level/Shadow").activeSelf(), !c.machine);
        EXPECT_EQ(tool().getComponent<gameplay::SpriteAnimation>()->enabled(), !c.machine);
        EXPECT_LT(bitsOf(0)[0]->transform().position().y, target(0).transform().position().y - 0.1f);
    }
}

TEST_F(ShaveTip, CutBitsShowAgainOnceTheirFallIsDoneSoTheSceneStopsGrowing) {
    const struct {
        const char* what;
        double pause;  // seconds between the first three cuts and the next three
        size_t bits;   // bits made in all
    } cases[] = {
        {"three bits still falling: three more are made", 0.1, 6},
        {"the first three have hidden again: they show for the next cuts", 0.6, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A total of 9 is more than the 6 hairs on the face, so the tip keeps working through both
        // groups of cuts. Bits take 0.5 s to fall: a pause of 0.1 finds them still showing, and
        // one of 0.6 finds them hidden and free for use.
        load(R"({"type": "ShavingMachineRazer", "TotalHairs": 9, "MessageToSendUp": "Ping", "AfterCollision": "stubble",
                 "HairTemplate": "Bits", "ImageToOff": "Level/Shadow"})",
             std::vector<Target>(6, {"BeardHair", "hair"}));
        visit({0, 1, 2});
        const size_t objects = w->world->objectCount();
        w->runFor(c.pause);
        visit({3, 4, 5});
        for (size_t i = 3; i < 6; ++i) EXPECT_EQ(state(i), "RazerHair stubble+cut") << "target " << i;
        // The count was taken after the first three cuts, so three bits are already in it. The
        // expected growth is 6 - 3 = 3 when the pool had none free and 3 - 3 = 0 when the hidden
        // bits served again.
        EXPECT_EQ(w->world->objectCount() - objects, c.bits - 3);
        // Hidden bits stay under the face; none is left under a hair.
        EXPECT_EQ(object(*w->world, "Level/Face").childCount(), 6 + c.bits);
        for (size_t i = 0; i < 6; ++i) EXPECT_EQ(target(i).childCount(), 0u);
    }
}

TEST_F(ShaveTip, ThePluckerClosesOnEachHairAndEachPluckReopensItHalfASecondLater) {
    // The total of 5 cannot be reached with two hairs, so the tip does not finish and its
    // retirement plays no part in the pictures seen here. The frame animation is left out, so it
    // cannot change the picture either.
    load(R"({"type": "Plucker", "PluckingHairs": 5, "MessageTosend": "Ping", "Pluck1": "open", "Pluck2": "closed"})",
         {{"Plucker", "pluck"}, {"Plucker", "pluck"}}, false);
    auto shown = [&] { return tool().getComponent<engine::Image>()->sprite.name(); };
    EXPECT_EQ(shown(), "open") << "open from the first frame, whatever the scene set";

    // Taken before the touch, whose frame moves the clock on. Each wait below is worked out from
    // this moment, so the checks fall at 0.3, 0.48 and 0.52 s whatever the touches themselves used
    // up.
    const double first = w->world->time().time;
    visit({0});
    EXPECT_EQ(shown(), "closed");
    w->runFor(0.3 - (w->world->time().time - first));
    visit({1});
    EXPECT_EQ(shown(), "closed");
    w->runFor(0.48 - (w->world->time().time - first));
    EXPECT_EQ(shown(), "closed") << "still closed just before 0.5 s after the first hair";
    w->runFor(0.04);
    // The second hair, plucked at about 0.3 s, has its own return at about 0.8 s. If it had
    // restarted the first one's wait, the plucker would still be closed at 0.52 s.
    EXPECT_EQ(shown(), "open") << "the first hair's return comes 0.5 s after it, whatever followed";

    // The pulled hair falls out of the face.
    const float y = target(0).transform().position().y;
    w->runFor(0.5);
    EXPECT_LT(target(0).transform().position().y, y - 0.5f);
    // The collider is off so that the hair cannot set off a tip again as it falls.
    EXPECT_FALSE(target(0).getComponent<engine::BoxCollider2D>()->enabled());
}

TEST_F(ShaveTip, ATouchedObjectWithoutAPictureIsReportedAndStillCounts) {
    load(kMachine, {{"BeardHair", "hair"}});
    // Destroys the picture alone, leaving the tag and the collider, so the touch is still
    // notified. The frame that follows lets the removal take effect before the tip arrives.
    target(0).getComponent<engine::Image>()->destroy();
    w->frames(1);
    visit({0});
    EXPECT_EQ(target(0).tag(), "RazerHair");
    // Exactly one line is expected: the tip must report the missing picture and then still re-tag
    // the hair, as the check above shows.
    ASSERT_EQ(w->console.lines().size(), 1u);
    EXPECT_EQ(w->console.lines()[0].text,
              "ShavingMachineRazer on 'Level/Tool/Tip': touched 'Level/Face/T0' (tag \"BeardHair\") has no Image");
}

}  // namespace
