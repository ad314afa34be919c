// The level screen's panels as a player hears and sees them: every button says what it does and no
// text runs out of its box; music goes on under every panel and follows the sound setting; the check mark pops, the
// confetti keeps falling, and the complete panel brings its stars in one by one beside a picture of the finished
// customer.

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <set>
#include <string>

#include "core/game_play_values.h"
#include "core/level_signals.h"
#include "engine/audio/audio_mixer.h"
#include "engine/core/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/text_layout.h"
#include "engine/ui/world_rect.h"
#include "screens/customer_portrait.h"
#include "screens/level_screen_world.h"
#include "screens/rewarded_video_manger.h"

namespace {

using level_screen_test::LevelScreenWorld;

// Each test builds its own LevelScreenWorld, loads the gameplay scene and raises a panel by a
// click, a level flag or a level signal. It then runs simulated time for a chosen stretch and
// reads the mixer's voices, the text boxes or the transforms. Building a world resets the
// process-wide flags, so no earlier panel is still pending. Load must come first, because it
// stores the preferences ahead of the scene and makes the objects that the paths name.
std::set<std::string> audibleClips(LevelScreenWorld& s) {
    std::set<std::string> out;
    // A voice that the mixer still lists but that is muted, paused or at zero volume is left out.
    // Two voices of one clip give one name.
    for (const auto& v : s.w.world->system<engine::AudioMixer>().voices())
        if (!v.muted && !v.paused && v.volume > 0) out.insert(v.clip);
    return out;
}

bool musicAudible(LevelScreenWorld& s) {
    const auto& mixer = s.w.world->system<engine::AudioMixer>();
    return mixer.isAudible("panel_music") || mixer.isAudible("background_music");
}

void celebrate() {
    std::string why;
    EXPECT_TRUE(snipwell::LevelSignals::showActivityComplete(why)) << why;
    EXPECT_TRUE(snipwell::LevelSignals::showCelebration(why)) << why;
}

// Visits the object itself before its children and does not look at whether they are active, so a
// panel can be walked without being opened.
void forEach(engine::GameObject& o, const std::function<void(engine::GameObject&)>& f) {
    f(o);
    for (const auto& c : o.children()) forEach(*c, f);
}

// Takes outer[0] as the low corner and outer[2] as the high one, so the outer box must be
// axis-aligned, while the inner one may be turned. The slack absorbs float rounding: with a right
// edge at 100, a corner at 100.0005 passes and one at 100.01 fails.
bool within(const std::array<engine::Vec2, 4>& inner, const std::array<engine::Vec2, 4>& outer) {
    for (const engine::Vec2 p : inner)
        if (p.x < outer[0].x - 1e-3f || p.x > outer[2].x + 1e-3f || p.y < outer[0].y - 1e-3f ||
            p.y > outer[2].y + 1e-3f)
            return false;
    return true;
}

TEST(LevelPanels, EveryButtonHasWordsAndNoTextRunsOutOfItsBox) {
    LevelScreenWorld s;
    s.load({{"levelNumber", 3}});
    for (const char* panel : {"Canvas/GamePaused", "Canvas/LevelFailed", "Canvas/LevelCompleted", "Canvas/RateUsPanel",
                              "Canvas/RewardedVideoPanel"}) {
        forEach(s.object(panel), [&](engine::GameObject& o) {
            SCOPED_TRACE(o.path());
            if (const auto* text = o.getComponent<engine::Text>()) {
                const engine::TextLayout layout{text->text, text->fontSize(), text->alignment, text->size()};
                // The whole string is measured as a single line, so a text that fits only by
                // wrapping fails here.
                EXPECT_LE(layout.lineWidth(text->text), text->size().x) << '"' << text->text << "\" is too wide";
                EXPECT_LE(layout.lineHeight(), text->size().y) << '"' << text->text << "\" is too tall";
            }
            // This leaves the callback for one object only; forEach still goes on to its children.
            // The ASSERT below returns in the same way, so the remaining buttons are checked even
            // after a failure.
            if (!o.getComponent<engine::Button>()) return;
            // Words on the button, or a caption beside it named after it.
            const engine::Text* words = nullptr;
            for (const auto& c : o.children())
                if (c->name() == "Label") words = c->getComponent<engine::Text>();
            std::string caption = o.name();
            // "PauseButton" looks for a sibling "PauseLabel". A name without that ending, such as
            // "RewardedCoins", is looked up unchanged.
            if (caption.ends_with("Button")) caption.replace(caption.size() - 6, 6, "Label");
            const engine::GameObject* beside = o.parent() ? o.parent()->findChild(caption) : nullptr;
            ASSERT_TRUE(words || (beside && beside->getComponent<engine::Text>())) << "a button without words";
            // Only words on the button must stay inside its image, so such a button needs an
            // Image; a caption beside it is not held to that box.
            if (words && !words->text.empty()) {
                const auto box = engine::worldRectCorners(words->transform().localToWorld(), words->size());
                EXPECT_TRUE(within(box, o.getComponent<engine::Image>()->worldCorners())) << "words off the button";
            }
        });
    }
}

TEST(LevelPanels, MusicGoesOnUnderEveryPanelWhileSoundIsOn) {
    // `settle`: the panel is up and its jingle is over; the second-chance panel closes itself after
    // its five-second countdown.
    const struct {
        const char* panel;
        // Stored as the CompleteCount preference; with 1, the same celebration is expected to end
        // in the rate-us panel.
        int completeCount;
        double settle;
        std::function<void(LevelScreenWorld&)> open;
    } panels[] = {
        {"Canvas/GamePaused", 0, 1.0, [](LevelScreenWorld& s) { s.click("Canvas/GamePlay/PauseButton"); }},
        {"Canvas/LevelCompleted", 0, 6.0, [](LevelScreenWorld&) { celebrate(); }},
        {"Canvas/RateUsPanel", 1, 3.0, [](LevelScreenWorld&) { celebrate(); }},
        {"Canvas/LevelFailed", 0, 3.5, [](LevelScreenWorld&) { snipwell::GamePlayValues::isLevelFailed = true; }},
        {"Canvas/RewardedVideoPanel", 0, 3.0,
         [](LevelScreenWorld&) { snipwell::RewardedVideoManger::instance.get()->ShowPanel(); }},
    };
    for (const auto& p : panels)
        for (const bool soundOn : {true, false}) {
            SCOPED_TRACE(std::string(p.panel) + (soundOn ? ", sound on" : ", sound off"));
            LevelScreenWorld s;
            // The Sound preference is inverted: 0 is on and 1 is off.
            s.load({{"levelNumber", 3}, {"CompleteCount", p.completeCount}, {"Sound", soundOn ? 0 : 1}});
            p.open(s);
            s.w.runFor(p.settle);
            // Without this, the sound-off pass could succeed merely because the panel never opened
            // and nothing played.
            ASSERT_TRUE(s.active(p.panel));
            EXPECT_EQ(musicAudible(s), soundOn) << "playing: " << testing::PrintToString(audibleClips(s));
            if (!soundOn) {
                EXPECT_EQ(audibleClips(s), std::set<std::string>{});
            }
            // Long enough to outlast a track that plays just once. The panel itself is not checked
            // again, since the second-chance one has closed by then.
            s.w.runFor(20.0);
            EXPECT_EQ(musicAudible(s), soundOn) << "the music loops";
        }
}

TEST(LevelPanels, TheCompletePanelsJingleHasTheStageBeforeItsMusic) {
    LevelScreenWorld s;
    s.load({{"levelNumber", 3}});
    celebrate();
    s.w.runFor(3.0);  // the panel has been up for a second
    auto& mixer = s.w.world->system<engine::AudioMixer>();
    EXPECT_TRUE(mixer.isAudible("level_complete"));
    EXPECT_FALSE(mixer.isAudible("panel_music"));
    s.w.runFor(3.0);
    EXPECT_FALSE(mixer.isAudible("level_complete"));
    EXPECT_TRUE(mixer.isAudible("panel_music"));
}

// Both tracks are checked on both sides of the click, because musicAudible accepts either one and
// would miss a swap that did not happen.
TEST(LevelPanels, ResumingGivesTheLevelItsOwnMusicBack) {
    LevelScreenWorld s;
    s.load({{"levelNumber", 3}});
    s.click("Canvas/GamePlay/PauseButton");
    s.w.runFor(1.0);
    auto& mixer = s.w.world->system<engine::AudioMixer>();
    EXPECT_FALSE(mixer.isAudible("background_music"));
    EXPECT_TRUE(mixer.isAudible("panel_music"));
    s.click("Canvas/GamePaused/ResumeButton");
    s.w.runFor(0.5);
    EXPECT_TRUE(mixer.isAudible("background_music"));
    EXPECT_FALSE(mixer.isAudible("panel_music"));
}

TEST(LevelPanels, TheCheckMarkAndTheCelebrationRingExactlyWhileSoundIsOn) {
    for (const int sound : {0, 1}) {
        SCOPED_TRACE("Sound " + std::to_string(sound));
        LevelScreenWorld s;
        s.load({{"levelNumber", 3}, {"Sound", sound}});
        celebrate();
        s.w.frames(2);
        auto& mixer = s.w.world->system<engine::AudioMixer>();
        // Comparing with the setting makes one line demand the clip in the first pass and its
        // absence in the second.
        EXPECT_EQ(mixer.isAudible("star"), sound == 0);
        EXPECT_EQ(mixer.isAudible("whoosh"), sound == 0);
    }
}

TEST(LevelPanels, TheCheckMarkPopsAndTheConfettiKeepsFalling) {
    LevelScreenWorld s;
    s.load({{"levelNumber", 3}});
    std::string why;
    // Sent alone rather than through celebrate(), so the mark's growth is measured before the
    // celebration starts.
    ASSERT_TRUE(snipwell::LevelSignals::showActivityComplete(why)) << why;
    s.w.frames(2);
    engine::GameObject& mark = s.object("Canvas/ActivityComplete");
    EXPECT_LT(mark.transform().localScale().x, 0.6f);
    s.w.runFor(0.5);
    EXPECT_NEAR(mark.transform().localScale().x, 1.0f, 0.02f);

    ASSERT_TRUE(snipwell::LevelSignals::showCelebration(why)) << why;
    engine::GameObject& piece = s.object("Canvas/Celebration/Pieces/Piece_0");
    // Each piece falls at its own pace and starts again at the top, panel or not.
    for (double later : {2.0, 6.0, 11.0}) {
        // The times are absolute, so the run covers only what is left: after the first pass the
        // clock stands near 2.25, and reaching 6 takes about 3.75 more seconds.
        s.w.runFor(later - s.w.world->time().unscaledTime);
        const float y0 = piece.transform().position().y;
        s.w.runFor(0.25);
        // Tests for a difference rather than a lower position, because a piece may jump back to
        // the top within the quarter second.
        EXPECT_NE(piece.transform().position().y, y0) << "at " << later << " s";
    }
}

TEST(LevelPanels, TheCompletePanelBringsInItsStarsBesideTheFinishedCustomer) {
    LevelScreenWorld s;
    s.load({{"levelNumber", 5}, {"unlockedLevels", 5}});
    celebrate();
    // Just after the panel opens at about two seconds, early enough to catch all three stars still
    // tiny.
    s.w.runFor(2.1);
    ASSERT_TRUE(s.active("Canvas/LevelCompleted"));
    const char* stars[] = {"Canvas/LevelCompleted/Stars/Star_1", "Canvas/LevelCompleted/Stars/Star_2",
                           "Canvas/LevelCompleted/Stars/Star_3"};
    for (const char* star : stars) EXPECT_LT(s.object(star).transform().localScale().x, 0.1f) << star;
    s.w.runFor(0.75);  // the first star is in, the last not yet, and they ring
    EXPECT_GT(s.object(stars[0]).transform().localScale().x, 1.0f);
    EXPECT_LT(s.object(stars[2]).transform().localScale().x, 0.5f);
    EXPECT_TRUE(s.w.world->system<engine::AudioMixer>().isAudible("star"));
    s.w.runFor(1.5);
    for (const char* star : stars) EXPECT_NEAR(s.object(star).transform().localScale().x, 1.25f, 0.01f) << star;

    // The picture is the customer as the level ends: smiling, and nothing of the tool tray.
    engine::GameObject& picture = s.object("Canvas/LevelCompleted/Portrait/Picture");
    // A multiset keeps repeats, so the counts of 1 below also rule out a face or mouth drawn
    // twice.
    std::multiset<std::string> sprites;
    for (const auto& piece : picture.children()) sprites.insert(piece->getComponent<engine::Image>()->sprite.name());
    // Keeps the later loops meaningful: an empty picture would pass the tool and frame checks
    // without testing anything.
    EXPECT_GT(sprites.size(), 10u);
    EXPECT_EQ(sprites.count("face_boy"), 1u);
    EXPECT_EQ(sprites.count("mouth_smile"), 1u);
    for (const std::string& sprite : sprites) EXPECT_FALSE(sprite.starts_with("tool_")) << sprite;
    const engine::Image& frame = *s.object("Canvas/LevelCompleted/Portrait").getComponent<engine::Image>();
    const auto box = frame.worldCorners();
    for (const auto& piece : picture.children())
        for (const engine::Vec2 c : piece->getComponent<engine::Image>()->worldCorners()) {
            EXPECT_GE(c.x, box[0].x);
            EXPECT_LE(c.x, box[2].x);
            EXPECT_GE(c.y, box[0].y);
            EXPECT_LE(c.y, box[2].y);
        }
}

}  // namespace
