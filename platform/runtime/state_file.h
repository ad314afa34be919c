#pragma once
// A simulated service's own small state in the data folder (consent, fetched remote values,
// stored analytics events): read with the config size limit, written whole and crash-safe. A file
// that is missing, unreadable or not a JSON object reads as empty, with the reason reported once.

#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

namespace engine {
class Console;
}

namespace snipwell {

class StateFile {
public:
    /// An empty path keeps the state in memory only.
    StateFile(std::filesystem::path file, engine::Console& console) : file_(std::move(file)), console_(console) {}

    nlohmann::json read();
    bool write(const nlohmann::json& state);
    const std::filesystem::path& path() const { return file_; }

private:
    std::filesystem::path file_;
    engine::Console& console_;
};

}  // namespace snipwell
