#pragma once
// The one way to open the files the game keeps in its data folder (the preferences, the
// services' state files, logs, pending uploads), so that whatever else is found under their
// names can neither hang the game, nor exhaust its memory, nor make it read or write elsewhere:
// only regular files are opened, nothing blocks (a FIFO is refused at once), a link that leads
// out of the file's folder is never followed (one to a file beside it is), and reads are capped.

#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// An open data file; moves, closes on destruction.
class DataFile {
public:
    enum class Mode {
        Read,
        /// Writes go to the end; the file is created when missing.
        Append,
    };

    /// Opens `file`. On failure the result is closed and `error` holds a short reason: "no such
    /// file", "is a directory, not a file", "not a regular file", "a link out of its folder", or
    /// the system's message.
    static DataFile open(const std::filesystem::path& file, Mode mode, std::string& error);

    DataFile() = default;
    DataFile(DataFile&& other) noexcept;
    DataFile& operator=(DataFile&& other) noexcept;
    DataFile(const DataFile&) = delete;
    DataFile& operator=(const DataFile&) = delete;
    ~DataFile();

    bool isOpen() const { return fd_ >= 0; }
    int fd() const { return fd_; }

    /// Everything from the current position to the end, at most `maxBytes` ("larger than N
    /// bytes" otherwise: nothing is kept beyond the cap).
    std::optional<std::string> readAll(std::size_t maxBytes, std::string& error);
    /// Writes all of `bytes` (Append mode); false with the reason.
    bool append(std::string_view bytes, std::string& error);
    /// Empties the file, whose content was taken.
    bool truncate(std::string& error);
    /// True when the file is not empty and its last byte is not a newline.
    bool endsMidLine() const;
    /// The current size; 0 when it cannot be told.
    std::uint64_t size() const;

private:
    explicit DataFile(int fd) : fd_(fd) {}
    int fd_ = -1;
};

/// Reads all of `file` as DataFile does, or nothing with `error` set.
std::optional<std::string> readDataFile(const std::filesystem::path& file, std::size_t maxBytes, std::string& error);

}  // namespace engine
