#pragma once
// A list that keeps its first N elements inside itself and moves to the heap only beyond them:
// for the handful of ids a component keeps (its routines, its timed invocations), which every
// tool taken anew would otherwise allocate on its first use.

#include <algorithm>
#include <array>
#include <cstddef>
#include <vector>

namespace engine {

template <class T, size_t N>
class SmallList {
public:
    size_t size() const { return spilled_ ? heap_.size() : size_; }
    bool empty() const { return size() == 0; }
    T* begin() { return spilled_ ? heap_.data() : inline_.data(); }
    T* end() { return begin() + size(); }
    const T* begin() const { return spilled_ ? heap_.data() : inline_.data(); }
    const T* end() const { return begin() + size(); }
    T& operator[](size_t i) { return begin()[i]; }
    const T& operator[](size_t i) const { return begin()[i]; }
    T& back() { return end()[-1]; }

    void push_back(const T& value) {
        if (!spilled_ && size_ < N) {
            inline_[size_++] = value;
            return;
        }
        if (!spilled_) {
            heap_.reserve(2 * N);
            heap_.assign(inline_.begin(), inline_.end());
            spilled_ = true;
        }
        heap_.push_back(value);
    }
    void pop_back() {
        if (spilled_)
            heap_.pop_back();
        else
            --size_;
    }
    /// Removes every element equal to `value`, keeping the order of the rest.
    void erase(const T& value) {
        const size_t kept = static_cast<size_t>(std::remove(begin(), end(), value) - begin());
        if (spilled_)
            heap_.resize(kept);
        else
            size_ = kept;
    }

private:
    std::array<T, N> inline_{};
    size_t size_ = 0;  // while not spilled
    bool spilled_ = false;
    std::vector<T> heap_;
};

}  // namespace engine
