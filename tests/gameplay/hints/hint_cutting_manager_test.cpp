// Hint pop-ups: showing a picture with the panel, hiding everything, the shared Instance, and
// scene faults that stop a call quietly.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "gameplay/gameplay_test_support.h"
#include "gameplay/hints/hint_cutting_manager.h"
#include "support/test_world.h"

namespace {

using gameplay::HintCuttingManager;
using gameplay_test::object;

// PopUps: the panel, two other pop-ups and the parent of the twelve pictures.
std::string scene(const std::string& popUps = R"(["Canvas/Panel", "Canvas/Hand", "Canvas/Arrow", "Canvas/Pictures"])") {
    // The popUps argument is spliced in as raw JSON, so a caller passes a whole array, brackets
    // and quotes included. The template starts inactive and is repeated twelve times, which gives
    // hidden pictures P0 to P11.
    return R"({"templates": {"Picture": {"name": "Picture", "active": false, "components": [{"type": "Image"}]}},
        "objects": [
        {"name": "Hints", "components": [{"type": "HintCuttingManager", "PopUps": )" +
           popUps + R"(}]},
        {"name": "Canvas", "children": [
            {"name": "Panel", "active": false}, {"name": "Hand"}, {"name": "Arrow"},
            {"name": "Pictures", "children": [{"template": "Picture", "repeat": {"count": 12, "name": "P{i}"}}]}]}]})";
}

class Hints : public ::testing::Test {
protected:
    // A second call replaces the world: the new one is built before the old one is destroyed, and
    // references taken from hints() or object() before the call are dead after it.
    void load(const std::string& text) {
        w = std::make_unique<testing_support::TestWorld>(gameplay_test::registerTypes);
        ASSERT_EQ(w->loadText(text), "");
        w->frames(1);
    }
    void SetUp() override { load(scene()); }
    engine::World& world() { return *w->world; }
    HintCuttingManager& hints() { return *object(world(), "Hints").getComponent<HintCuttingManager>(); }
    // Reads the state through the hierarchy, so an active object under a hidden parent counts as
    // not shown.
    bool shown(const std::string& path) { return object(world(), path).activeInHierarchy(); }
    bool picture(int i) { return shown("Canvas/Pictures/P" + std::to_string(i)); }

    std::unique_ptr<testing_support::TestWorld> w;
};

TEST_F(Hints, ShowItemShowsThePictureAndThePanelAndLeavesEarlierPictures) {
    hints().ShowItem(1);
    hints().ShowItem(3);
    EXPECT_TRUE(shown("Canvas/Panel"));
    for (int i = 0; i < HintCuttingManager::kPictures; ++i) EXPECT_EQ(picture(i), i == 1 || i == 3) << i;
}

TEST_F(Hints, OffItemsHidesEveryPopUpAndEveryPictureAndTheNextHintShowsAgain) {
    // Every picture is switched on first; they load inactive, so without this the checks below
    // would pass even if OffItems did nothing.
    for (int i = 0; i < HintCuttingManager::kPictures; ++i) hints().ShowItem(i);
    hints().OffItems();
    // Own flags are read here because Canvas/Pictures is hidden as well, and a hierarchy check
    // would then report its pictures hidden whatever their own state.
    for (const char* path : {"Canvas/Panel", "Canvas/Hand", "Canvas/Arrow", "Canvas/Pictures"})
        EXPECT_FALSE(object(world(), path).activeSelf()) << path;
    for (int i = 0; i < HintCuttingManager::kPictures; ++i)
        EXPECT_FALSE(object(world(), "Canvas/Pictures/P" + std::to_string(i)).activeSelf()) << i;

    // The pictures' parent was hidden too; the next hint must still be visible.
    ASSERT_TRUE(hints().call("ShowItem", 7));
    EXPECT_TRUE(picture(7));
    EXPECT_TRUE(shown("Canvas/Panel"));
    // Hand was active when the scene loaded, so this shows that a hint does not bring back the
    // other pop-ups OffItems hid.
    EXPECT_FALSE(shown("Canvas/Hand"));
}

TEST_F(Hints, InstanceIsTheEnabledManagerUntilItIsDestroyedOrItsWorldIsGone) {
    EXPECT_EQ(HintCuttingManager::Instance.get(), &hints());
    hints().setEnabled(false);
    EXPECT_EQ(HintCuttingManager::Instance.get(), &hints()) << "disabling does not clear it";
    object(world(), "Hints").destroy();
    // Destruction takes effect at the end of a frame, so Instance is read only after one has run.
    w->frames(1);
    EXPECT_EQ(HintCuttingManager::Instance.get(), nullptr);

    load(scene());
    ASSERT_NE(HintCuttingManager::Instance.get(), nullptr);
    // No destroy() and no frame this time: the manager is still alive when its world is torn down.
    w.reset();
    EXPECT_EQ(HintCuttingManager::Instance.get(), nullptr) << "never points into a dead world";
}

TEST_F(Hints, MissingReferencesStopTheCallSilently) {
    // Too few entries, then a picture index the parent does not have.
    load(scene(R"(["Canvas/Panel", "Canvas/Hand"])"));
    hints().ShowItem(3);
    hints().OffItems();
    EXPECT_FALSE(shown("Canvas/Hand")) << "entries that exist are still hidden";
    load(scene());
    // Valid indices run from 0 to 11, so -1 and 12 lie just outside each end.
    for (int bad : {-1, 12, 99}) hints().ShowItem(bad);
    EXPECT_FALSE(shown("Canvas/Panel")) << "no picture, no panel";
    // The console belongs to the world loaded last, so this covers the bad indices but not the
    // calls made on the shortened list.
    EXPECT_TRUE(w->console.lines().empty());
}

}  // namespace
