/*
 * Turns actions into one JSON object per line below a comment header. Actions queue up through
 * add(), and stamp() writes the whole queue with one shared time, so it has to follow the frame
 * that consumed them.
 */
#include "frontend/input_recorder.h"

#include <cmath>

#include <nlohmann/json.hpp>

namespace frontend {

namespace {
// Hundredths of a pixel: finer than any mouse, and short to read.
double pixel(float v) {
    // For example, 12.3456 becomes 1234.56, rounds to 1235 and is stored as 12.35.
    return std::round(static_cast<double>(v) * 100.0) / 100.0;
}
}  // namespace

std::optional<InputRecorder> InputRecorder::open(const std::filesystem::path& file, std::string& error) {
    InputRecorder r;
    r.out_.open(file, std::ios::out | std::ios::trunc);
    if (!r.out_) {
        error = "cannot write the input recording '" + file.string() + "'";
        return std::nullopt;
    }
    r.out_ << "# input recorded by snipwell --record; replay with --script\n";
    r.out_.flush();
    return r;
}

std::string InputRecorder::line(const InputAction& action, double at) {
    nlohmann::ordered_json j;
    // Set first because ordered_json keeps insertion order, which puts the time at the start of
    // each line.
    j["at"] = at;
    switch (action.kind) {
        case InputAction::Kind::Press:
            j["press"] = {pixel(action.pixels.x), pixel(action.pixels.y)};
            break;
        case InputAction::Kind::Move:
            j["move"] = {pixel(action.pixels.x), pixel(action.pixels.y)};
            break;
        case InputAction::Kind::Release:
            j["release"] = true;
            break;
        case InputAction::Kind::Back:
            j["key"] = "back";
            break;
        case InputAction::Kind::Focus:
            j["focus"] = action.focused;
            break;
        case InputAction::Kind::Key:
            j["key"] = engine::keyName(action.key);
            break;
    }
    return j.dump();
}

void InputRecorder::stamp(double unscaledTime) {
    for (const InputAction& a : pending_) out_ << line(a, unscaledTime) << '\n';
    written_ += pending_.size();
    if (!pending_.empty()) out_.flush();
    pending_.clear();
    // Nothing sets ok_ back to true, so one failed write marks the whole recording as failed.
    if (!out_) ok_ = false;
}

}  // namespace frontend
