// The back key as a one-frame poll, and focus changes told to the scene.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/input/app_focus.h"
#include "engine/input/keys.h"
#include "engine/input/pointer_log.h"
#include "support/test_world.h"

namespace {

using engine::Key;
using input_test::PointerLog;
using Journal = std::vector<std::string>;

/// Polls the back key in update, as game code does.
class BackPoller : public engine::Component {
public:
    static void bind(engine::TypeBuilder<BackPoller>&) {}
    std::vector<uint64_t> framesSeen;

protected:
    void update() override {
        if (world().system<engine::Keys>().keyDown(Key::Back)) framesSeen.push_back(world().time().frameCount);
    }
};

TEST(Keys, BackIsDownDuringExactlyTheFrameItIsProcessed) {
    testing_support::TestWorld w([](engine::TypeRegistry& r) { r.add<BackPoller>("BackPoller"); });
    auto& keys = w.world->system<engine::Keys>();
    auto& poller = *w.world->createObject("P").addComponent<BackPoller>();
    w.frames(2);
    keys.injectKey(Key::Back);
    EXPECT_FALSE(keys.keyDown(Key::Back)) << "not before the next frame";
    // Frames 1 and 2 are done, so the injected key is down in frame 3.
    w.frames(1);
    EXPECT_TRUE(keys.keyDown(Key::Back)) << "still this frame, until the next begins";
    // The poller runs in frames 4 to 6 as well, and the single 3 in its list shows that the key
    // did not stay down.
    w.frames(3);
    EXPECT_FALSE(keys.keyDown(Key::Back));
    EXPECT_EQ(poller.framesSeen, (std::vector<uint64_t>{3}));
    EXPECT_EQ(engine::keyFromName("back"), Key::Back);
    EXPECT_EQ(engine::keyFromName("home"), std::nullopt);
}

TEST(Keys, EachBlockerHoldsTheKeysBackUntilItLetsGoAndListenersHearEveryPress) {
    testing_support::TestWorld w;
    auto& keys = w.world->system<engine::Keys>();
    std::vector<Key> heard;
    auto connection = keys.pressed().subscribe([&](Key k) { heard.push_back(k); });
    // Each blocker is told apart by the address it passes, so the equal values do not matter. They
    // must be two objects, or letting go of one would lift the other's block.
    const int ad = 0, panel = 0;
    keys.setBlocked(true, &ad);
    keys.setBlocked(true, &panel);
    keys.setBlocked(false, &ad);  // the ad closes under the panel
    keys.injectKey(Key::Back);
    w.frames(1);
    EXPECT_FALSE(keys.keyDown(Key::Back)) << "the panel still holds them";
    // A listener that lifts the last block with this press keeps the press from the game.
    auto lifts = keys.pressed().subscribe([&](Key k) {
        if (k == Key::F10) keys.setBlocked(false, &panel);
    });
    keys.injectKey(Key::F10);
    w.frames(1);
    // The block is judged as it stood before the listeners ran: F10 has lifted it by now, yet that
    // same press stays hidden from polling. The next Back gets through.
    EXPECT_FALSE(keys.blocked());
    EXPECT_FALSE(keys.keyDown(Key::F10));
    keys.injectKey(Key::Back);
    w.frames(1);
    EXPECT_TRUE(keys.keyDown(Key::Back));
    // Listeners hear what polling does not: the first two presses came while the keys were
    // blocked.
    EXPECT_EQ(heard, (std::vector<Key>{Key::Back, Key::F10, Key::Back}));
    for (Key k : {Key::F7, Key::F8, Key::F9, Key::F10, Key::Up, Key::Down, Key::Left, Key::Right, Key::Enter})
        EXPECT_EQ(engine::keyFromName(engine::keyName(k)), k);
}

TEST(AppFocus, ChangesReachEnabledComponentsOfActiveObjectsInHierarchyOrder) {
    // The journal is static and shared by every PointerLog, so entries from an earlier test could
    // still be in it.
    PointerLog::journal().clear();
    testing_support::TestWorld w(input_test::registerPointerLog);
    ASSERT_EQ(w.loadText(R"({"objects": [
        {"name": "A", "components": [{"type": "PointerLog"}], "children": [{"name": "A1", "components": [{"type": "PointerLog"}]}]},
        {"name": "Off", "active": false, "components": [{"type": "PointerLog"}]},
        {"name": "Disabled", "components": [{"type": "PointerLog", "enabled": false}]},
        {"name": "B", "components": [{"type": "PointerLog"}]}]})"),
              "");
    auto& focus = w.world->system<engine::AppFocus>();
    std::vector<bool> heard;
    auto connection = focus.changed.subscribe([&](bool f) { heard.push_back(f); });

    focus.injectFocus(false);
    EXPECT_TRUE(focus.focused()) << "applied at the next frame";
    w.frames(1);
    EXPECT_FALSE(focus.focused());
    // A parent comes before its child, and a whole subtree before the next root. Off is silent
    // because its object is inactive, Disabled because its component is.
    EXPECT_EQ(PointerLog::journal(), (Journal{"A.focus(false)", "A1.focus(false)", "B.focus(false)"}));

    PointerLog::journal().clear();
    // Two changes wait for one frame. The first matches the current state and tells no one, so
    // only the second is announced and heard ends with one false and one true.
    focus.injectFocus(false);  // already in the background
    focus.injectFocus(true);
    w.frames(1);
    EXPECT_TRUE(focus.focused());
    EXPECT_EQ(PointerLog::journal(), (Journal{"A.focus(true)", "A1.focus(true)", "B.focus(true)"}));
    EXPECT_EQ(heard, (std::vector<bool>{false, true}));
}

}  // namespace
