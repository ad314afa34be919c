#pragma once
// Writes what a person does as an input script (engine/input/input_script.h) that --script
// replays. Actions are held until the frame that processes them has run, then written with that
// frame's unscaled time, so a replay injects each one in the frame that took it live. Every line
// is flushed as it is written: a run that ends abruptly keeps what was recorded.

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "frontend/input_action.h"

namespace frontend {

class InputRecorder {
public:
    /// Starts the file (replacing one that exists). Nothing, and `error` set, when it cannot be
    /// written.
    static std::optional<InputRecorder> open(const std::filesystem::path& file, std::string& error);

    /// An action taken before the next frame.
    void add(const InputAction& action) { pending_.push_back(action); }
    /// The frame that processed the pending actions ran; `unscaledTime` is the world's time then.
    void stamp(double unscaledTime);
    /// The script line for one action at `at` seconds.
    static std::string line(const InputAction& action, double at);

    bool ok() const { return ok_; }
    size_t written() const { return written_; }

private:
    InputRecorder() = default;
    std::ofstream out_;
    std::vector<InputAction> pending_;
    size_t written_ = 0;
    bool ok_ = true;
};

}  // namespace frontend
