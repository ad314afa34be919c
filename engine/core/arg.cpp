/*
 * Supplies the words, article included, with which Component's wrong-argument error names a kind;
 * a value outside the enumeration gives "?".
 */
#include "engine/core/arg.h"

namespace engine {

std::string_view argKindName(ArgKind k) {
    switch (k) {
        case ArgKind::None: return "no argument";
        case ArgKind::Int: return "an int";
        case ArgKind::Float: return "a float";
        case ArgKind::String: return "a string";
        case ArgKind::Bool: return "a bool";
        case ArgKind::Object: return "a scene object";
    }
    return "?";
}

}  // namespace engine
