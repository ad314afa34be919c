/*
 * Checks a recorder that turns live input into a replayable script, first by its exact output text
 * and then by a full round trip. Actions are queued with add and get their time later, when stamp
 * writes the pending ones. The round trip injects actions into one world while recording them,
 * loads the file into a second world and compares what the engine reports frame by frame. Both
 * runs are read through the same observe helper, so matching strings mean matching pointer, key
 * and focus state.
 */
#include "frontend/input_recorder.h"

#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/input/app_focus.h"
#include "engine/input/input_script.h"
#include "engine/input/keys.h"
#include "engine/input/pointer_input.h"
#include "engine/input/script_driver.h"
#include "support/probe.h"
#include "support/test_world.h"

namespace {

using frontend::InputAction;
using frontend::InputRecorder;
using Kind = InputAction::Kind;

// A file that cannot be opened yields an empty string, so it shows up as a failed comparison in
// the caller.
std::string readAll(const std::filesystem::path& p) {
    std::stringstream s;
    s << std::ifstream(p).rdbuf();
    return s.str();
}

TEST(InputRecorder, WritesEachActionWithTheTimeOfTheFrameThatTookIt) {
    testing_support::TempDir dir;
    std::string error;
    auto rec = InputRecorder::open(dir.path() / "rec.jsonl", error);
    ASSERT_TRUE(rec) << error;
    // The expected text has 100.0 for 100.004, so coordinates are written to one decimal place.
    rec->add({Kind::Press, {100.004f, 200.5f}, true});
    rec->stamp(0.5);
    rec->stamp(0.6);  // nothing pending: nothing written
    // These four actions wait for the same stamp, so they share the time 0.75 and keep the order
    // in which they were added.
    rec->add({Kind::Move, {110, 210}, true});
    rec->add({Kind::Release, {}, true});
    rec->add({Kind::Back, {}, true});
    rec->add({Kind::Focus, {}, false});
    rec->stamp(0.75);
    // Counts actions: one from the first stamp and four from the last, without the header line.
    EXPECT_EQ(rec->written(), 5u);
    // The recorder is still open here, so stamped lines must already have reached the file.
    EXPECT_EQ(readAll(dir.path() / "rec.jsonl"),
              "# input recorded by snipwell --record; replay with --script\n"
              "{\"at\":0.5,\"press\":[100.0,200.5]}\n"
              "{\"at\":0.75,\"move\":[110.0,210.0]}\n"
              "{\"at\":0.75,\"release\":true}\n"
              "{\"at\":0.75,\"key\":\"back\"}\n"
              "{\"at\":0.75,\"focus\":false}\n");
}

TEST(InputRecorder, AFileThatCannotBeWrittenIsReported) {
    std::string error;
    EXPECT_FALSE(InputRecorder::open("/nonexistent-dir/rec.jsonl", error));
    EXPECT_EQ(error, "cannot write the input recording '/nonexistent-dir/rec.jsonl'");
}

// What the engine saw of the pointer, the keys and the focus, frame by frame.
std::vector<std::string> observe(testing_support::TestWorld& w, int frames) {
    std::vector<std::string> seen;
    for (int f = 0; f < frames; ++f) {
        // The frame runs first, so each string describes the state after it.
        w.frames(1);
        auto& p = w.world->system<engine::PointerInput>();
        std::ostringstream s;
        s << f << (p.isPointerDown() ? " down " : " up ") << p.pointerPosition().x << "," << p.pointerPosition().y
          << (w.world->system<engine::Keys>().keyDown(engine::Key::Back) ? " back" : "")
          << (w.world->system<engine::AppFocus>().focused() ? "" : " away");
        seen.push_back(s.str());
    }
    return seen;
}

TEST(InputRecorder, ARecordingReplaysAsTheLiveInputWent) {
    // Live: actions injected before given frames and recorded as the window does it.
    const std::vector<std::pair<int, InputAction>> live = {
        {3, {Kind::Press, {400, 300}, true}}, {5, {Kind::Move, {420, 310}, true}}, {6, {Kind::Move, {450, 330}, true}},
        {9, {Kind::Release, {}, true}},       {12, {Kind::Back, {}, true}},        {14, {Kind::Focus, {}, false}},
        {16, {Kind::Focus, {}, true}},
    };
    testing_support::TempDir dir;
    std::string error;
    auto rec = InputRecorder::open(dir.path() / "rec.jsonl", error);
    ASSERT_TRUE(rec);
    std::vector<std::string> liveSeen;
    {
        testing_support::TestWorld w;
        size_t next = 0;
        for (int f = 0; f < 20; ++f) {
            // The index only moves forward, so the live list must stay sorted by frame; several
            // actions may share one frame.
            for (; next < live.size() && live[next].first == f; ++next) {
                frontend::inject(*w.world, live[next].second);
                rec->add(live[next].second);
            }
            const auto one = observe(w, 1);
            // A one-frame call numbers its frame 0, so that single digit is replaced by the real
            // number: "0 down 400,300" becomes "3 down 400,300" at frame 3.
            liveSeen.push_back(std::to_string(f) + one[0].substr(1));
            // Stamped after the frame has run, so the action carries the time of the frame that
            // took it.
            rec->stamp(w.world->time().unscaledTime);
        }
    }
    // A fresh world starts its own clock, which the recorded times rely on.
    testing_support::TestWorld replay;
    auto parsed = engine::loadInputScript(dir.path() / "rec.jsonl");
    ASSERT_TRUE(parsed.ok()) << parsed.error;
    replay.world->system<engine::ScriptDriver>().play(parsed.script);
    EXPECT_EQ(observe(replay, 20), liveSeen);
}

}  // namespace
