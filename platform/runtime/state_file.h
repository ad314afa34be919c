#pragma once
// A simulated service's own small state in the data folder (consent, fetched remote values):
// read as a data file (a regular file in the folder, within data_limits::kStateFile and
// kJsonDepth), written whole and crash-safe. A staging entry left in the way of saving is repaired
// as the preference store does. A file that is unreadable or not a JSON object reads as empty,
// with one console line, and is moved aside as NAME.corrupt-<unix time>.

#include <filesystem>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {
class Console;
class DiskWriter;
}  // namespace engine

namespace snipwell {

class StateFile {
public:
    /// An empty path keeps the state in memory only. With `writer`, writes are handed to it and
    /// return at once; one that failed there is reported at the next write.
    StateFile(std::filesystem::path file, engine::Console& console, engine::DiskWriter* writer = nullptr)
        : file_(std::move(file)), console_(console), writer_(writer) {}

    nlohmann::json read();
    bool write(const nlohmann::json& state);
    const std::filesystem::path& path() const { return file_; }

    /// Why `text` is no usable state ("" when it is one, then in `state`; else `state` is empty).
    static std::string problemWith(std::string_view text, nlohmann::json& state);

private:
    std::filesystem::path file_;
    engine::Console& console_;
    engine::DiskWriter* writer_;
};

}  // namespace snipwell
