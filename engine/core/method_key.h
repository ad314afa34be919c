#pragma once
// Identifies a member function by its class and pointer, so that a typed call (such as a timed
// invocation) can be matched to the registered method of the same name, and cancelled later.

#include <array>
#include <cstring>

#include "engine/core/type_key.h"

namespace engine {

struct MethodKey {
    TypeKey owner = nullptr;
    std::array<unsigned char, 16> bits{};

    template <class R, class C, class... A>
    static MethodKey of(R (C::*fn)(A...)) {
        static_assert(sizeof(fn) <= sizeof(bits), "member pointer too large for a MethodKey");
        MethodKey k;
        k.owner = typeKey<C>();
        std::memcpy(k.bits.data(), &fn, sizeof(fn));
        return k;
    }
    bool operator==(const MethodKey&) const = default;
};

}  // namespace engine
