#include "engine/prefs/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace engine {

namespace fs = std::filesystem;

namespace {

std::string describe(std::string_view step, const fs::path& path, int err) {
    return std::string(step) + " '" + path.string() + "': " + std::generic_category().message(err);
}

fs::path folderOf(const fs::path& file) {
    fs::path dir = file.parent_path();
    return dir.empty() ? fs::path(".") : dir;
}

/// Owns a file descriptor; close errors that matter are checked explicitly with close().
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    int get() const { return fd_; }
    bool valid() const { return fd_ >= 0; }
    /// Closes now; returns errno of a failed close, 0 on success. EINTR still closes on Linux.
    int close() {
        const int fd = fd_;
        fd_ = -1;
        if (::close(fd) == 0 || errno == EINTR) return 0;
        return errno;
    }

private:
    int fd_;
};

int openRetrying(const fs::path& path, int flags, mode_t mode = 0) {
    int fd = -1;
    do {
        fd = ::open(path.c_str(), flags | O_CLOEXEC, mode);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

/// Returns 0 or the errno of the failed write.
int writeAll(int fd, std::string_view data) {
    while (!data.empty()) {
        const ssize_t n = ::write(fd, data.data(), data.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        // A regular file only writes nothing when it cannot grow.
        if (n == 0) return ENOSPC;
        data.remove_prefix(static_cast<size_t>(n));
    }
    return 0;
}

int syncRetrying(int fd) {
    int result = 0;
    do {
        result = ::fsync(fd);
    } while (result != 0 && errno == EINTR);
    return result == 0 ? 0 : errno;
}

/// Removes the staging name `path` if present, before a write stages there; a directory or
/// anything else that cannot go is an error naming that step.
bool clearStaging(const fs::path& path, std::string& error) {
    if (::unlink(path.c_str()) == 0 || errno == ENOENT) return true;
    error = describe("cannot remove the stale staging entry", path, errno);
    return false;
}

/// True when `path` names something (not following a final symlink); false with `error` empty
/// when it does not exist, false with `error` set when that cannot be told.
bool existsNoFollow(const fs::path& path, std::string& error) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) == 0) return true;
    if (errno != ENOENT) error = describe("cannot inspect", path, errno);
    return false;
}

/// Writes `content` to a new file at `path` and, unless the caller does, syncs it.
bool writeNewFile(const fs::path& path, std::string_view content, std::string& error,
                  ContentSync contentSync = ContentSync::Now) {
    Descriptor fd(openRetrying(path, O_WRONLY | O_CREAT | O_EXCL, 0666));
    if (!fd.valid()) {
        error = describe("cannot create", path, errno);
        return false;
    }
    if (const int err = writeAll(fd.get(), content)) {
        error = describe("cannot write", path, err);
        return false;
    }
    if (contentSync == ContentSync::Now) {
        if (const int err = syncRetrying(fd.get())) {
            error = describe("cannot sync", path, err);
            return false;
        }
    }
    if (const int err = fd.close()) {
        error = describe("cannot close", path, err);
        return false;
    }
    return true;
}

/// Copies `from` to a new file `to` and syncs it; for file systems without hard links.
bool copyToNewFile(const fs::path& from, const fs::path& to, std::string& error) {
    Descriptor in(openRetrying(from, O_RDONLY));
    if (!in.valid()) {
        error = describe("cannot open", from, errno);
        return false;
    }
    std::string content;
    char buffer[16384];
    for (;;) {
        const ssize_t n = ::read(in.get(), buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            error = describe("cannot read", from, errno);
            return false;
        }
        if (n == 0) break;
        content.append(buffer, static_cast<size_t>(n));
    }
    return writeNewFile(to, content, error);
}

/// Makes `backup` a copy of the current `file` without a moment where `backup` is missing.
bool rotateBackup(const fs::path& file, const fs::path& backup, std::string& error) {
    const fs::path staging = stagingPathFor(backup);
    if (!clearStaging(staging, error)) return false;
    if (::link(file.c_str(), staging.c_str()) != 0) {
        const int err = errno;
        const bool noHardLinks = err == EPERM || err == EOPNOTSUPP || err == EXDEV || err == EMLINK || err == ENOSYS;
        if (!noHardLinks) {
            error = describe("cannot link", staging, err);
            return false;
        }
        if (!copyToNewFile(file, staging, error)) {
            ::unlink(staging.c_str());
            return false;
        }
    }
    if (::rename(staging.c_str(), backup.c_str()) != 0) {
        error = describe("cannot rename to", backup, errno);
        ::unlink(staging.c_str());
        return false;
    }
    // No folder sync here: the caller's final one covers both renames, and should only the
    // main file's rename survive a power cut, the backup is merely one write older.
    return true;
}

}  // namespace

fs::path stagingPathFor(const fs::path& target) {
    fs::path staging = target;
    staging += ".tmp";
    return staging;
}

bool syncDirectory(const fs::path& dir, std::string& error) {
    Descriptor fd(openRetrying(dir, O_RDONLY | O_DIRECTORY));
    if (!fd.valid()) {
        error = describe("cannot open folder", dir, errno);
        return false;
    }
    const int err = syncRetrying(fd.get());
    // Some file systems cannot sync a folder (EINVAL); their renames are as durable as they get.
    if (err != 0 && err != EINVAL) {
        error = describe("cannot sync folder", dir, err);
        return false;
    }
    return true;
}

bool syncFileSystem(const fs::path& dir, std::string& error) {
    Descriptor fd(openRetrying(dir, O_RDONLY | O_DIRECTORY));
    if (!fd.valid()) {
        error = describe("cannot open folder", dir, errno);
        return false;
    }
    int result = 0;
    do {
        result = ::syncfs(fd.get());
    } while (result != 0 && errno == EINTR);
    if (result != 0) {
        error = describe("cannot sync the file system of", dir, errno);
        return false;
    }
    return true;
}

bool stageReplacement(const fs::path& file, std::string_view content, std::string& error, ContentSync contentSync) {
    const fs::path staging = stagingPathFor(file);
    if (!clearStaging(staging, error)) return false;
    if (!writeNewFile(staging, content, error, contentSync)) {
        ::unlink(staging.c_str());
        return false;
    }
    return true;
}

bool commitReplacement(const fs::path& file, const fs::path& backup, std::string& error) {
    const fs::path staging = stagingPathFor(file);
    if (!backup.empty()) {
        std::string inspectError;
        if (existsNoFollow(file, inspectError)) {
            if (!rotateBackup(file, backup, error)) {
                ::unlink(staging.c_str());
                return false;
            }
        } else if (!inspectError.empty()) {
            error = inspectError;
            ::unlink(staging.c_str());
            return false;
        }
    }
    if (::rename(staging.c_str(), file.c_str()) != 0) {
        error = describe("cannot rename to", file, errno);
        ::unlink(staging.c_str());
        return false;
    }
    return true;
}

bool replaceFileAtomically(const fs::path& file, std::string_view content, const fs::path& backup, std::string& error,
                           FolderSync folderSync) {
    if (!stageReplacement(file, content, error) || !commitReplacement(file, backup, error)) return false;
    return folderSync == FolderSync::ByCaller || syncDirectory(folderOf(file), error);
}

}  // namespace engine
