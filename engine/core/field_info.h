#pragma once
// A scene-settable field of a component type or record, written only through its registered
// setter so that the same validation applies to scene files and code.

#include <functional>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace engine {

class ReadContext;

/// What a text field holding a method name refers to, so that a load can check the name.
enum class NamesMethod : unsigned char {
    No,
    OfOwner,  ///< a parameterless method of the component itself (a timed invocation)
    Upward,   ///< a parameterless method of a component on the object or an ancestor (an upward message)
};

template <class Owner>
struct FieldEntry {
    std::string name;
    std::string typeName;
    /// Reads `value` into the owner; on failure reports through the context and returns false.
    std::function<bool(Owner&, const nlohmann::json& value, ReadContext&)> read;
    NamesMethod namesMethod = NamesMethod::No;
    /// The method name the field holds, when namesMethod is set.
    std::function<const std::string&(const Owner&)> methodName = nullptr;
    /// Sets the field of one owner to another's, as reading the same scene value would; null for a
    /// field that cannot be copied so (one referring to scene objects).
    std::function<void(Owner&, const Owner&)> copy = nullptr;
};

}  // namespace engine
