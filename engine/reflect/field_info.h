#pragma once
// A scene-settable field of a component type or record, written only through its registered
// setter so that the same validation applies to scene files and code.

#include <functional>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace engine {

class ReadContext;

template <class Owner>
struct FieldEntry {
    std::string name;
    std::string typeName;
    /// Reads `value` into the owner; on failure reports through the context and returns false.
    std::function<bool(Owner&, const nlohmann::json& value, ReadContext&)> read;
};

}  // namespace engine
