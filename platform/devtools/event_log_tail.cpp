/*
 * Returns the bytes added to a log since a remembered offset, opening the file anew on each call;
 * the first call, a rewind or a file shorter than the offset sets that offset near the end again.
 */
#include "platform/devtools/event_log_tail.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "engine/prefs/data_file.h"

namespace snipwell {

std::string EventLogTail::readNew(bool& restarted, std::uint64_t maxBytes) {
    restarted = false;
    std::string error;
    const engine::DataFile log = engine::DataFile::open(file_, engine::DataFile::Mode::Read, error);
    if (!log.isOpen()) return {};
    const std::uint64_t size = log.size();
    if (!started_ || size < offset_) {
        restarted = started_;
        started_ = true;
        // With a backlog of 100, a 1000 byte log starts at 900 and a 60 byte log at 0.
        offset_ = size > backlog_ ? size - backlog_ : 0;
        dropPart_ = offset_ > 0;
    }
    std::string bytes(static_cast<size_t>(std::min(size - offset_, maxBytes)), '\0');
    size_t got = 0;
    while (got < bytes.size()) {
        const ssize_t n = ::pread(log.fd(), bytes.data() + got, bytes.size() - got, static_cast<off_t>(offset_ + got));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        got += static_cast<size_t>(n);
    }
    bytes.resize(got);
    offset_ += got;
    if (dropPart_) {
        const size_t end = bytes.find('\n');
        // The flag stays set, so the next call goes on dropping.
        if (end == std::string::npos) return {};
        dropPart_ = false;
        bytes.erase(0, end + 1);
    }
    return bytes;
}

}  // namespace snipwell
