#pragma once
// Things a data file's path can name instead of a readable file of sane size: each reader is
// tried against all of them and must refuse without blocking or reading without end.

#include <sys/stat.h>
#include <unistd.h>

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

namespace testing_support {

struct HostileFile {
    const char* name;
    /// The words readFile gives for it, which the reader's message must carry.
    std::string reason;
    /// The words for it of a file in the data folder, where no link out is followed. Spelt out in each
    /// entry: a default taken from `reason` aborted the clang sanitizer build.
    std::string dataFolderReason;
};

/// Makes the hostile entry `kind` at `path`; `sizeCap` is the reader's size limit.
inline void makeHostileFile(const HostileFile& kind, const std::filesystem::path& path, std::size_t sizeCap) {
    namespace fs = std::filesystem;
    const std::string name = kind.name;
    if (name == "directory") {
        fs::create_directories(path / "inside");
    } else if (name == "fifo") {
        ::mkfifo(path.c_str(), 0600);
    } else if (name == "link-to-dev-zero") {
        fs::create_symlink("/dev/zero", path);
    } else if (name == "oversized") {
        // Sparse: costs no disk, but a reader without a cap would allocate it all.
        if (FILE* f = std::fopen(path.c_str(), "w")) {
            if (::ftruncate(::fileno(f), static_cast<off_t>(sizeCap + 1)) != 0) {
            }
            std::fclose(f);
        }
    }
}

inline std::vector<HostileFile> hostileFiles(std::size_t sizeCap) {
    const std::string tooLarge = "larger than " + std::to_string(sizeCap) + " bytes";
    return {{"directory", "is a directory, not a file", "is a directory, not a file"},
            {"fifo", "not a regular file", "not a regular file"},
            {"link-to-dev-zero", "not a regular file", "a link out of its folder"},
            {"oversized", tooLarge, tooLarge}};
}

}  // namespace testing_support
