#pragma once
// A table of pointers addressed by generational ids: freeing a slot bumps its generation, so old
// ids stop resolving. Owns nothing; the pointed-to objects are owned elsewhere.

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/ids.h"

namespace engine {

template <class T, class IdT>
class SlotTable {
public:
    IdT insert(T* item) {
        uint32_t index;
        if (!free_.empty()) {
            index = free_.back();
            free_.pop_back();
        } else {
            index = static_cast<uint32_t>(slots_.size());
            slots_.push_back({});
            // Room to free every slot, so that destroying in play does not allocate.
            if (free_.capacity() < slots_.capacity()) free_.reserve(slots_.capacity());
        }
        slots_[index].item = item;
        return {index, slots_[index].generation};
    }

    void erase(IdT id) {
        assert(get(id) != nullptr);
        Slot& s = slots_[id.index];
        s.item = nullptr;
        ++s.generation;
        free_.push_back(id.index);
    }

    T* get(IdT id) const {
        if (id.index >= slots_.size()) return nullptr;
        const Slot& s = slots_[id.index];
        return s.generation == id.generation ? s.item : nullptr;
    }

    size_t liveCount() const { return slots_.size() - free_.size(); }

private:
    struct Slot {
        T* item = nullptr;
        uint32_t generation = 0;
    };
    std::vector<Slot> slots_;
    std::vector<uint32_t> free_;
};

}  // namespace engine
