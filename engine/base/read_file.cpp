/*
 * Reads a whole regular file into a string, or returns nothing with the reason in error. readFile
 * opens the path and checks type and size, then readCapped reads from the descriptor, which stays
 * the caller's to close.
 */
#include "engine/base/read_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "engine/base/read_capped.h"

namespace engine {

std::optional<std::string> readCapped(int fd, std::size_t sizeHint, std::size_t maxBytes, std::string& error) {
    std::string bytes;
    // One byte beyond the cap is enough to tell too long from just fitting: with a cap of 10, a
    // count of 11 is refused and 10 passes.
    bytes.resize(std::min(sizeHint, maxBytes + 1));
    std::size_t got = 0;
    // Read to the end, not to the stat'ed size: the file may grow meanwhile, but never past the cap.
    for (;;) {
        // A full buffer doesn't prove the end was reached, so it grows for one more read; only a
        // read of 0 bytes, or passing the cap, ends the loop.
        if (got == bytes.size()) {
            if (bytes.size() >= maxBytes + 1) break;
            bytes.resize(std::min(maxBytes + 1, bytes.size() + 4096));
        }
        const ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
        if (n < 0) {
            // A signal interrupted the read before any data came, so it is simply tried again.
            if (errno == EINTR) continue;
            error = std::strerror(errno);
            return std::nullopt;
        }
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
    }
    if (got > maxBytes) {
        error = "larger than " + std::to_string(maxBytes) + " bytes";
        return std::nullopt;
    }
    bytes.resize(got);
    return bytes;
}

std::optional<std::string> readFile(const std::filesystem::path& path, std::size_t maxBytes, std::string& error) {
    // O_NONBLOCK: opening a FIFO with no writer would otherwise wait for ever; fstat then refuses it.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        error = errno == ENOENT ? "no such file" : std::strerror(errno);
        return std::nullopt;
    }
    // Closes the descriptor on every return below.
    struct FdCloser {
        int fd;
        ~FdCloser() { ::close(fd); }
    } closer{fd};

    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        error = std::strerror(errno);
        return std::nullopt;
    }
    if (!S_ISREG(st.st_mode)) {
        error = S_ISDIR(st.st_mode) ? "is a directory, not a file" : "not a regular file";
        return std::nullopt;
    }
    // Refuses a big file before reading any of it. The size is otherwise just a hint.
    if (static_cast<unsigned long long>(st.st_size) > maxBytes) {
        error = "larger than " + std::to_string(maxBytes) + " bytes";
        return std::nullopt;
    }
    return readCapped(fd, static_cast<std::size_t>(st.st_size), maxBytes, error);
}

}  // namespace engine
