#pragma once
// Memory for objects of one class that come and go in play (a tool's drag, a plucked hair's
// body): freed blocks are kept for the next object rather than handed back, and blocks can be
// made ahead, at load, for objects the level will create later. Per thread; the class routes its
// operator new and delete here. In the address-sanitizer build every block goes straight back.

#include <cstddef>
#include <new>

#include "engine/core/sanitizer.h"

namespace engine {

template <class T, std::size_t Kept>
class KeptStorage {
public:
    static void* take(std::size_t size) {
        Blocks& b = blocks();
        if (!kAddressSanitizer && size == sizeof(T) && b.count > 0) return b.kept[--b.count];
        return ::operator new(size);
    }
    static void give(void* p, std::size_t size) noexcept {
        Blocks& b = blocks();
        if (!kAddressSanitizer && size == sizeof(T) && b.count < Kept) {
            b.kept[b.count++] = p;
            return;
        }
        ::operator delete(p);
    }
    /// Makes blocks until `n` are kept (at most Kept).
    static void makeAhead(std::size_t n) {
        if (kAddressSanitizer) return;
        Blocks& b = blocks();
        while (b.count < n && b.count < Kept) b.kept[b.count++] = ::operator new(sizeof(T));
    }
    static std::size_t kept() { return blocks().count; }

private:
    // Trivially destructible: blocks still kept when the thread ends stay with it.
    struct Blocks {
        void* kept[Kept];
        std::size_t count;
    };
    static Blocks& blocks() {
        thread_local Blocks b{};
        return b;
    }
};

}  // namespace engine
