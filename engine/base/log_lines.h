#pragma once
// The console's memory of its last lines: a ring of at most `limit` lines whose texts keep their
// storage when the ring wraps or is cleared, so a line written in steady state allocates nothing.

#include <cstddef>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

class LogLines {
public:
    class const_iterator {
    public:
        using iterator_category = std::random_access_iterator_tag;
        using value_type = LogLine;
        using difference_type = std::ptrdiff_t;
        using pointer = const LogLine*;
        using reference = const LogLine&;

        const_iterator() = default;
        reference operator*() const { return (*lines_)[i_]; }
        pointer operator->() const { return &(*lines_)[i_]; }
        reference operator[](difference_type n) const { return (*lines_)[i_ + static_cast<size_t>(n)]; }
        const_iterator& operator++() { return ++i_, *this; }
        const_iterator operator++(int) { return {lines_, i_++}; }
        const_iterator& operator--() { return --i_, *this; }
        const_iterator operator--(int) { return {lines_, i_--}; }
        const_iterator& operator+=(difference_type n) { return i_ += static_cast<size_t>(n), *this; }
        const_iterator& operator-=(difference_type n) { return i_ -= static_cast<size_t>(n), *this; }
        friend const_iterator operator+(const_iterator it, difference_type n) { return it += n; }
        friend const_iterator operator+(difference_type n, const_iterator it) { return it += n; }
        friend const_iterator operator-(const_iterator it, difference_type n) { return it -= n; }
        friend difference_type operator-(const const_iterator& a, const const_iterator& b) {
            return static_cast<difference_type>(a.i_) - static_cast<difference_type>(b.i_);
        }
        friend bool operator==(const const_iterator& a, const const_iterator& b) { return a.i_ == b.i_; }
        friend auto operator<=>(const const_iterator& a, const const_iterator& b) { return a.i_ <=> b.i_; }

    private:
        friend class LogLines;
        const_iterator(const LogLines* lines, size_t i) : lines_(lines), i_(i) {}
        const LogLines* lines_ = nullptr;
        size_t i_ = 0;
    };

    /// `reserved` lines of `reservedLength` characters get their storage at once.
    LogLines(size_t limit, size_t reserved, size_t reservedLength);

    size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    /// Oldest first.
    const LogLine& operator[](size_t i) const { return slots_[(head_ + i) % slots_.size()]; }
    const LogLine& front() const { return (*this)[0]; }
    const LogLine& back() const { return (*this)[size_ - 1]; }
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, size_}; }

    /// Appends a line; once `limit` lines are kept, the oldest makes room.
    void push(LogLevel level, std::string_view text);
    void clear() {
        head_ = 0;
        size_ = 0;
    }

private:
    std::vector<LogLine> slots_;  // made as needed up to the limit, then reused in turn
    size_t limit_;
    size_t head_ = 0;  // the oldest line
    size_t size_ = 0;
};

}  // namespace engine
