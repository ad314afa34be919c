#include "engine/scene/quick_json.h"

#include <cmath>
#include <cstdint>
#include <string>

#include <simdjson.h>
#include <nlohmann/json.hpp>

namespace engine {

namespace {

using nlohmann::json;
namespace dom = simdjson::dom;

// Copies a parsed element into the value the full parser would have built. False where the two
// would differ: the full parser decides those.
bool copy(dom::element e, json& out) {
    switch (e.type()) {
        case dom::element_type::OBJECT: {
            out = json::object();
            auto& map = out.get_ref<json::object_t&>();
            for (const dom::key_value_pair field : dom::object(e)) {
                // Keys usually come in order, so the hint makes most insertions constant time; a
                // repeated key keeps its place and takes the later value.
                auto it = map.emplace_hint(map.end(), std::string(field.key), nullptr);
                if (!copy(field.value, it->second)) return false;
            }
            return true;
        }
        case dom::element_type::ARRAY: {
            const dom::array items(e);
            json::array_t list(items.size());
            size_t i = 0;
            for (const dom::element item : items)
                if (!copy(item, list[i++])) return false;
            out = std::move(list);
            return true;
        }
        case dom::element_type::STRING:
            out = std::string(std::string_view(e));
            return true;
        // Integers the full parser reads as unsigned unless they are negative.
        case dom::element_type::INT64: {
            const int64_t v = int64_t(e);
            if (v < 0)
                out = v;
            else
                out = static_cast<uint64_t>(v);
            return true;
        }
        case dom::element_type::UINT64:
            out = uint64_t(e);
            return true;
        case dom::element_type::DOUBLE: {
            const double d = double(e);
            if (!std::isfinite(d)) return false;
            out = d;
            return true;
        }
        case dom::element_type::BOOL:
            out = bool(e);
            return true;
        case dom::element_type::NULL_VALUE:
            out = nullptr;
            return true;
    }
    return false;
}

// The full parser reads "-0" as a signed integer and "0" as an unsigned one; simdjson reads both
// as the same integer, so a text that may hold "-0" goes the long way (in a string, too: rare).
bool mayHoldMinusZero(std::string_view text) {
    for (size_t at = text.find("-0"); at != std::string_view::npos; at = text.find("-0", at + 2)) {
        if (at + 2 == text.size()) return true;
        const char next = text[at + 2];
        if ((next < '0' || next > '9') && next != '.' && next != 'e' && next != 'E') return true;
    }
    return false;
}

}  // namespace

bool quickParseJson(std::string_view text, int maxDepth, nlohmann::json& out) {
    if (mayHoldMinusZero(text)) return false;
    dom::parser parser;
    if (parser.allocate(text.size(), static_cast<size_t>(maxDepth)) != simdjson::SUCCESS) return false;
    dom::element root;
    if (parser.parse(text.data(), text.size()).get(root) != simdjson::SUCCESS) return false;
    return copy(root, out);
}

}  // namespace engine
