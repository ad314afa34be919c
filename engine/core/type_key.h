#pragma once
// A per-process identity of a C++ type that compares as a pointer: what the engine matches types
// by on every frame, where RTTI would walk class hierarchies or compare mangled names.

#include <type_traits>

namespace engine {

using TypeKey = const void*;

namespace detail {
template <class T>
struct TypeKeyTag {
    static constexpr char tag = 0;
};
}  // namespace detail

template <class T>
constexpr TypeKey typeKey() {
    return &detail::TypeKeyTag<std::remove_cv_t<T>>::tag;
}

}  // namespace engine
