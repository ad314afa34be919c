/*
 * Opens a file by its last name relative to a descriptor of its folder, and hands back an owner of
 * the resulting descriptor that reads, appends, truncates and closes it. open() takes the folder
 * first, resolves the name beneath it, then asks the opened descriptor itself whether it is a
 * regular file; a failure on the way gives a closed DataFile and a reason. The other methods work
 * on that one descriptor: readAll() starts at its current position, append() relies on O_APPEND to
 * write at the end, and endsMidLine() looks at the last byte without moving the position.
 */
#include "engine/prefs/data_file.h"

#include <fcntl.h>
#include <linux/openat2.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/base/read_capped.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// O_PATH gives a handle that only serves as the starting point for resolving a name, so the folder
// need not be readable.
int openDirectory(const fs::path& dir) {
    int fd = -1;
    do {
        fd = ::open(dir.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

/// Opens `name` inside the folder `dirFd`, resolving it beneath that folder: a link leading out
/// fails with EXDEV. Where the kernel cannot resolve beneath a folder, no final link is followed.
int openBeneath(int dirFd, const fs::path& name, int flags) {
    open_how how{};
    // O_NONBLOCK makes opening a FIFO return at once instead of waiting for its other end; open()
    // clears the flag once it knows the file is regular.
    how.flags = static_cast<unsigned>(flags | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    // openat2 fails with EINVAL when a mode is given without O_CREAT, so it must be 0 for plain
    // reads.
    how.mode = (flags & O_CREAT) ? 0666 : 0;
    how.resolve = RESOLVE_BENEATH | RESOLVE_NO_MAGICLINKS;
    long fd = -1;
    do {
        fd = ::syscall(SYS_openat2, dirFd, name.c_str(), &how, sizeof how);
    } while (fd < 0 && errno == EINTR);
    // ENOSYS means a kernel without openat2, and a sandbox may answer EPERM for a call it does not
    // allow. Only these two go on to the plain openat below.
    if (fd >= 0 || (errno != ENOSYS && errno != EPERM)) return static_cast<int>(fd);
    int plain = -1;
    do {
        plain = ::openat(dirFd, name.c_str(), static_cast<int>(how.flags) | O_NOFOLLOW, how.mode);
    } while (plain < 0 && errno == EINTR);
    if (plain < 0 && errno == ELOOP) errno = EXDEV;
    return plain;
}

std::string reasonFor(int err) {
    switch (err) {
        case ENOENT:
            return "no such file";
        case EISDIR:
            return "is a directory, not a file";
        case EXDEV:
        case ELOOP:
            return "a link out of its folder";
        case ENXIO:  // a FIFO without a reader, opened for writing without blocking
        case ENODEV:
            return "not a regular file";
        default:
            return std::strerror(err);
    }
}

}  // namespace

DataFile DataFile::open(const fs::path& file, Mode mode, std::string& error) {
    const fs::path dir = file.parent_path().empty() ? fs::path(".") : file.parent_path();
    const int dirFd = openDirectory(dir);
    if (dirFd < 0) {
        error = reasonFor(errno);
        return {};
    }
    // Append mode also asks for read access, because endsMidLine() reads the last byte back.
    const int flags = mode == Mode::Read ? O_RDONLY : (O_RDWR | O_APPEND | O_CREAT);
    DataFile opened(openBeneath(dirFd, file.filename(), flags));
    // Saved before close(), which may overwrite errno.
    const int openError = errno;
    ::close(dirFd);
    if (!opened.isOpen()) {
        error = reasonFor(openError);
        return {};
    }
    struct stat st {};
    if (::fstat(opened.fd_, &st) != 0) {
        error = std::strerror(errno);
        return {};
    }
    if (!S_ISREG(st.st_mode)) {
        // A directory can be opened read-only without an error, so Read mode catches it here; in
        // Append mode the open itself fails with EISDIR.
        error = S_ISDIR(st.st_mode) ? "is a directory, not a file" : "not a regular file";
        return {};
    }
    // Regular files never block; later writes should wait for the disk like any other.
    const int status = ::fcntl(opened.fd_, F_GETFL);
    if (status >= 0) ::fcntl(opened.fd_, F_SETFL, status & ~O_NONBLOCK);
    return opened;
}

DataFile::DataFile(DataFile&& other) noexcept : fd_(other.fd_) {
    other.fd_ = -1;
}

DataFile& DataFile::operator=(DataFile&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = other.fd_;
        other.fd_ = -1;
    }
    return *this;
}

DataFile::~DataFile() {
    if (fd_ >= 0) ::close(fd_);
}

std::optional<std::string> DataFile::readAll(std::size_t maxBytes, std::string& error) {
    const std::uint64_t total = size();
    const off_t at = ::lseek(fd_, 0, SEEK_CUR);
    // The cap applies to what is left, not to the whole file: with 100 bytes and the position at
    // 40, 60 count. A position at or past the end gives 0.
    const std::uint64_t left =
        at >= 0 && total > static_cast<std::uint64_t>(at) ? total - static_cast<std::uint64_t>(at) : 0;
    if (left > maxBytes) {
        error = "larger than " + std::to_string(maxBytes) + " bytes";
        return std::nullopt;
    }
    return readCapped(fd_, static_cast<std::size_t>(left), maxBytes, error);
}

// write() may take only part of the bytes, so the loop drops what went out and goes on. After a
// failure, the part already written stays in the file.
bool DataFile::append(std::string_view bytes, std::string& error) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd_, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            error = std::strerror(errno);
            return false;
        }
        // A write that takes nothing would repeat forever, so it counts as a full disk.
        if (n == 0) {
            error = std::strerror(ENOSPC);
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

bool DataFile::truncate(std::string& error) {
    int result = 0;
    do {
        // ftruncate leaves the position where it was; O_APPEND makes the next write start at byte
        // 0 all the same.
        result = ::ftruncate(fd_, 0);
    } while (result != 0 && errno == EINTR);
    if (result == 0) return true;
    error = std::strerror(errno);
    return false;
}

bool DataFile::endsMidLine() const {
    const std::uint64_t total = size();
    if (total == 0) return false;
    char last = '\n';
    // pread leaves the position alone, so a later readAll() is not affected. A failed read counts
    // as not mid-line.
    return ::pread(fd_, &last, 1, static_cast<off_t>(total - 1)) == 1 && last != '\n';
}

std::uint64_t DataFile::size() const {
    struct stat st {};
    if (fd_ < 0 || ::fstat(fd_, &st) != 0 || st.st_size < 0) return 0;
    return static_cast<std::uint64_t>(st.st_size);
}

std::optional<std::string> readDataFile(const fs::path& file, std::size_t maxBytes, std::string& error) {
    DataFile opened = DataFile::open(file, DataFile::Mode::Read, error);
    if (!opened.isOpen()) return std::nullopt;
    return opened.readAll(maxBytes, error);
}

}  // namespace engine
