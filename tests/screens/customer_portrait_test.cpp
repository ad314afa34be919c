// The level-complete panel's picture of the customer: what it copies from the level, where the
// copies sit in its frame, and that a second picture replaces the first.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

#include "engine/assets/assets.h"
#include "engine/base/console.h"
#include "engine/core/game_object.h"
#include "engine/ui/image.h"
#include "screens/customer_portrait.h"
#include "screens/register_screen_types.h"
#include "support/test_world.h"

namespace {

using snipwell::CustomerPortrait;

// A level 4 units wide around its face, a salon background larger than the area, a tool outside
// it, a strand cut to 40 % and a mirrored ear; the portrait fits it into a 2 x 2 frame.
constexpr const char* kScene = R"({"objects": [
    {"name": "Level", "children": [
        {"name": "Background", "components": [{"type": "Image", "sprite": "wall", "size": [19.2, 10.8]}]},
        {"name": "Face", "position": [0, 1], "components": [{"type": "Image", "sprite": "face", "size": [2, 3]}],
         "children": [
            {"name": "Strand", "position": [-1, 1], "components": [
                {"type": "Image", "sprite": "strand", "size": [0.2, 1], "fillAmount": 0.4, "fillMethod": "Vertical"}]},
            {"name": "Ear", "position": [1.5, 0], "scale": [-1, 1, 1],
             "components": [{"type": "Image", "sprite": "ear", "size": [1, 1]}]}]},
        {"name": "Tool", "position": [6, 0], "components": [{"type": "Image", "sprite": "tool", "size": [1, 2]}]},
        {"name": "Hidden", "active": false, "components": [{"type": "Image", "sprite": "ghost"}]}]},
    {"name": "Panel", "position": [0, 20], "children": [
        {"name": "Picture", "active": false, "components": [
            {"type": "CustomerPortrait", "subject": "Level", "areaMin": [-3, -3], "areaMax": [3, 4],
             "frame": [2, 2]}]}]}
]})";

// Loads a small level and a panel whose picture starts inactive, switches the picture on and
// measures the copies it makes of the level's images. PortraitScene registers the sprites, loads
// the scene and finds the copies by sprite name. Tests activate the picture and run a frame before
// they look; activating it again must build a new set from the level as it then is. The last test
// needs no level and loads a bare component instead.
struct PortraitScene {
    testing_support::TestWorld w{snipwell::registerScreenTypes};
    PortraitScene() {
        auto& assets = w.world->system<engine::Assets>();
        // Registered before the scene loads, so that the sprite names in it can be found.
        for (const char* s : {"wall", "face", "strand", "ear", "tool", "ghost"}) assets.addSprite({s, "", {100, 100}});
        EXPECT_EQ(w.loadText(kScene), "");
    }
    engine::GameObject& picture() { return *w.world->findByPath("Panel/Picture"); }
    /// The copies by sprite name.
    std::map<std::string, engine::GameObject*> pieces() {
        // Copies already marked for destruction are left out, and two copies of the same sprite
        // would share one entry. The map's size is therefore not the number of children.
        std::map<std::string, engine::GameObject*> out;
        for (const auto& c : picture().children())
            if (!c->isBeingDestroyed()) out[c->getComponent<engine::Image>()->sprite.name()] = c.get();
        return out;
    }
};

TEST(CustomerPortrait, CopiesWhatTheLevelShowsOfTheCustomerScaledIntoItsFrame) {
    PortraitScene s;
    s.picture().setActive(true);
    s.w.frames(1);
    auto pieces = s.pieces();
    // The area runs from -3 to 3 across and -3 to 4 up. The tool spans x 5.5 to 6.5 and lies
    // outside it, and the 19.2 x 10.8 background is larger than the whole area.
    ASSERT_EQ(pieces.size(), 3u) << "face, strand and ear; not the background, the tool or the hidden object";
    // Stops the test if a name is missing, because operator[] below would insert a null pointer
    // and then use it.
    ASSERT_TRUE(pieces.count("face") && pieces.count("strand") && pieces.count("ear"));

    // The customer spans x -1.1 .. 2 and y -0.5 .. 2.5 (3.1 x 3): scaled by 2 / 3.1, centred.
    const float k = 2.0f / 3.1f;
    // The wider side decides the scale: 2 / 3.1 is about 0.645, less than the 2 / 3 that the
    // height would allow, and one factor for both sides keeps the proportions.
    const engine::Image& face = *pieces["face"]->getComponent<engine::Image>();
    EXPECT_NEAR(face.size().x, 2 * k, 1e-4);
    EXPECT_NEAR(face.size().y, 3 * k, 1e-4);
    const engine::Vec3 facePos = pieces["face"]->transform().localPosition();
    // 0.45 is the middle of -1.1 and 2, so the face, at 0 in the level, lands about 0.29 left of
    // the frame's centre.
    EXPECT_NEAR(facePos.x, (0 - 0.45f) * k, 1e-4);
    // The middle of -0.5 and 2.5 is 1, the face's own height in the level, so it sits at 0.
    EXPECT_NEAR(facePos.y, (1 - 1.0f) * k, 1e-4);
    for (const auto& [name, o] : pieces)
        for (const engine::Vec2 corner : o->getComponent<engine::Image>()->worldCorners()) {
            // The frame is 2 x 2 around the panel at (0, 20), so no corner may lie more than 1
            // from that point. Checking world corners covers the strand and the mirrored ear as
            // well.
            EXPECT_LE(std::abs(corner.x), 1.0f + 1e-4) << name;
            EXPECT_LE(std::abs(corner.y - 20.0f), 1.0f + 1e-4) << name;
        }

    const engine::Image& strand = *pieces["strand"]->getComponent<engine::Image>();
    // The cut strand must stay cut: the fill is copied along with the size, or it would show at
    // full length.
    EXPECT_FLOAT_EQ(strand.fillAmount(), 0.4f);
    EXPECT_EQ(strand.fillMethod, engine::FillMethod::Vertical);
    EXPECT_LT(pieces["ear"]->transform().localScale().x, 0) << "the mirrored ear stays mirrored";
    EXPECT_FALSE(face.raycastTarget) << "the picture must not catch the panel's presses";
}

TEST(CustomerPortrait, ANewPictureReplacesTheOldAndFollowsTheLevel) {
    PortraitScene s;
    s.picture().setActive(true);
    s.w.frames(1);
    // Hidden while the first picture is still up, so only a picture built anew can lack the
    // strand.
    s.w.world->findByPath("Level/Face/Strand")->setActive(false);
    // Off and on again without a frame between, so the old copies are still to be cleared when the
    // new ones are made.
    s.picture().setActive(false);
    s.picture().setActive(true);
    s.w.frames(1);
    const auto pieces = s.pieces();
    EXPECT_EQ(pieces.size(), 2u);
    EXPECT_FALSE(pieces.count("strand"));
    // Counts the children directly, including those pieces() leaves out, so copies merely marked
    // for destruction would be noticed.
    EXPECT_EQ(s.picture().childCount(), 2u) << "the first picture's copies are gone";
}

TEST(CustomerPortrait, WithoutASubjectItSaysSoAndShowsNothing) {
    testing_support::TestWorld w{snipwell::registerScreenTypes};
    ASSERT_EQ(w.loadText(R"({"objects": [{"name": "Picture", "components": [{"type": "CustomerPortrait"}]}]})"), "");
    // This picture is active from the start, so a frame is enough and no switching on is needed.
    w.frames(1);
    EXPECT_EQ(w.world->findByPath("Picture")->childCount(), 0u);
    const auto& lines = w.console.lines();
    // Looks through all lines, since the message need not be the only one, and wants the text at
    // error level.
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const engine::LogLine& l) {
        return l.level == engine::LogLevel::Error && l.text.find("subject is not set") != std::string::npos;
    }));
}

}  // namespace
