#pragma once
// Small generational ids. Anything that outlives a frame (timers, routines, outside callbacks,
// scene references) holds one of these instead of a pointer, so a use after destruction resolves
// to nothing instead of freed memory.

#include <cstdint>
#include <limits>

namespace engine {

template <class Tag>
struct Id {
    static constexpr uint32_t kNone = std::numeric_limits<uint32_t>::max();
    uint32_t index = kNone;
    uint32_t generation = 0;

    constexpr bool isNone() const { return index == kNone; }
    constexpr bool operator==(const Id&) const = default;
};

using ObjectId = Id<struct ObjectTag>;
using ComponentId = Id<struct ComponentTag>;
using RoutineId = Id<struct RoutineTag>;

}  // namespace engine
