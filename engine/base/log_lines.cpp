#include "engine/base/log_lines.h"

#include <algorithm>

namespace engine {

LogLines::LogLines(size_t limit, size_t reserved, size_t reservedLength) : limit_(limit) {
    slots_.resize(std::min(reserved, limit));
    for (LogLine& slot : slots_) slot.text.reserve(reservedLength);
}

void LogLines::push(LogLevel level, std::string_view text) {
    LogLine* slot;
    if (size_ < slots_.size()) {
        // Before the ring first wraps, or after a clear: slots in order from the head.
        slot = &slots_[(head_ + size_) % slots_.size()];
        ++size_;
    } else if (slots_.size() < limit_) {
        // Full but under the limit (the head stays at 0 until the ring first wraps): one slot more.
        slot = &slots_.emplace_back();
        ++size_;
    } else {
        slot = &slots_[head_];
        head_ = (head_ + 1) % slots_.size();
    }
    slot->level = level;
    slot->text.assign(text);
}

}  // namespace engine
