#include "engine/scene/quick_json.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

namespace {

using nlohmann::json;

class QuickReader {
public:
    QuickReader(std::string_view text, int maxDepth)
        : p_(text.data()), end_(text.data() + text.size()), maxDepth_(maxDepth) {}

    bool document(json& out) {
        skipSpace();
        if (!value(out, 0)) return false;
        skipSpace();
        return p_ == end_;
    }

private:
    void skipSpace() {
        // One comparison turns away most bytes that are not white space.
        while (p_ != end_ && static_cast<unsigned char>(*p_) <= ' ') {
            if (*p_ != ' ' && *p_ != '\n' && *p_ != '\r' && *p_ != '\t') return;
            ++p_;
        }
    }

    bool value(json& out, int depth) {
        if (p_ == end_) return false;
        switch (*p_) {
            case '{':
                return object(out, depth + 1);
            case '[':
                return array(out, depth + 1);
            case '"': {
                std::string s;
                if (!string(s)) return false;
                out = std::move(s);
                return true;
            }
            case 't':
                return literal("true", out, json(true));
            case 'f':
                return literal("false", out, json(false));
            case 'n':
                return literal("null", out, json(nullptr));
            default:
                return number(out);
        }
    }

    bool literal(std::string_view word, json& out, json v) {
        if (static_cast<size_t>(end_ - p_) < word.size() || std::string_view(p_, word.size()) != word) return false;
        p_ += word.size();
        out = std::move(v);
        return true;
    }

    bool object(json& out, int depth) {
        if (depth > maxDepth_) return false;
        ++p_;  // '{'
        out = json::object();
        auto& map = out.get_ref<json::object_t&>();
        skipSpace();
        if (p_ != end_ && *p_ == '}') {
            ++p_;
            return true;
        }
        std::string key;
        for (;;) {
            if (p_ == end_ || *p_ != '"') return false;
            key.clear();
            if (!string(key)) return false;
            skipSpace();
            if (p_ == end_ || *p_ != ':') return false;
            ++p_;
            skipSpace();
            // Keys usually come in order, so the hint makes most insertions constant time; a
            // repeated key keeps its place and takes the later value.
            auto it = map.emplace_hint(map.end(), std::move(key), nullptr);
            if (!value(it->second, depth)) return false;
            skipSpace();
            if (p_ == end_) return false;
            if (*p_ == '}') {
                ++p_;
                return true;
            }
            if (*p_ != ',') return false;
            ++p_;
            skipSpace();
        }
    }

    bool array(json& out, int depth) {
        if (depth > maxDepth_) return false;
        ++p_;  // '['
        // Items gather on a stack shared by all arrays, so that each array is allocated once, at
        // its size.
        const size_t base = items_.size();
        skipSpace();
        if (p_ != end_ && *p_ == ']') {
            ++p_;
            out = json::array();
            return true;
        }
        for (;;) {
            json item;
            if (!value(item, depth)) return false;
            items_.push_back(std::move(item));
            skipSpace();
            if (p_ == end_) return false;
            if (*p_ == ']') {
                ++p_;
                break;
            }
            if (*p_ != ',') return false;
            ++p_;
            skipSpace();
        }
        const auto first = items_.begin() + static_cast<std::ptrdiff_t>(base);
        out = json::array_t(std::make_move_iterator(first), std::make_move_iterator(items_.end()));
        items_.erase(first, items_.end());
        return true;
    }

    // Bytes 0x80 and up must form one well-formed UTF-8 sequence (no overlong forms, surrogates
    // or code points past U+10FFFF); returns its length, 0 if malformed.
    size_t utf8Sequence(const unsigned char* s) const {
        const auto left = static_cast<size_t>(reinterpret_cast<const unsigned char*>(end_) - s);
        const auto cont = [&](size_t i, unsigned char lo = 0x80, unsigned char hi = 0xBF) {
            return i < left && s[i] >= lo && s[i] <= hi;
        };
        const unsigned char c = s[0];
        if (c >= 0xC2 && c <= 0xDF) return cont(1) ? 2 : 0;
        if (c == 0xE0) return cont(1, 0xA0) && cont(2) ? 3 : 0;
        if ((c >= 0xE1 && c <= 0xEC) || c == 0xEE || c == 0xEF) return cont(1) && cont(2) ? 3 : 0;
        if (c == 0xED) return cont(1, 0x80, 0x9F) && cont(2) ? 3 : 0;
        if (c == 0xF0) return cont(1, 0x90) && cont(2) && cont(3) ? 4 : 0;
        if (c >= 0xF1 && c <= 0xF3) return cont(1) && cont(2) && cont(3) ? 4 : 0;
        if (c == 0xF4) return cont(1, 0x80, 0x8F) && cont(2) && cont(3) ? 4 : 0;
        return 0;
    }

    bool string(std::string& out) {
        ++p_;  // '"'
        const char* run = p_;
        for (;;) {
            if (p_ == end_) return false;
            const auto c = static_cast<unsigned char>(*p_);
            if (c == '"') {
                out.append(run, p_);
                ++p_;
                return true;
            }
            if (c < 0x20) return false;
            if (c == '\\') {
                out.append(run, p_);
                if (++p_ == end_) return false;
                switch (*p_) {
                    case '"':
                        out += '"';
                        break;
                    case '\\':
                        out += '\\';
                        break;
                    case '/':
                        out += '/';
                        break;
                    case 'b':
                        out += '\b';
                        break;
                    case 'f':
                        out += '\f';
                        break;
                    case 'n':
                        out += '\n';
                        break;
                    case 'r':
                        out += '\r';
                        break;
                    case 't':
                        out += '\t';
                        break;
                    default:
                        return false;  // \u and faults: the full parser's
                }
                run = ++p_;
                continue;
            }
            if (c >= 0x80) {
                const size_t n = utf8Sequence(reinterpret_cast<const unsigned char*>(p_));
                if (n == 0) return false;
                p_ += n;
                continue;
            }
            ++p_;
        }
    }

    static bool digit(char c) { return c >= '0' && c <= '9'; }

    bool number(json& out) {
        const char* start = p_;
        const bool negative = p_ != end_ && *p_ == '-';
        if (negative) ++p_;
        if (p_ == end_ || !digit(*p_)) return false;
        if (*p_ == '0')
            ++p_;
        else
            while (p_ != end_ && digit(*p_)) ++p_;
        bool integral = true;
        if (p_ != end_ && *p_ == '.') {
            integral = false;
            ++p_;
            if (p_ == end_ || !digit(*p_)) return false;
            while (p_ != end_ && digit(*p_)) ++p_;
        }
        if (p_ != end_ && (*p_ == 'e' || *p_ == 'E')) {
            integral = false;
            ++p_;
            if (p_ != end_ && (*p_ == '+' || *p_ == '-')) ++p_;
            if (p_ == end_ || !digit(*p_)) return false;
            while (p_ != end_ && digit(*p_)) ++p_;
        }
        // Integers that fit are exact, negative ones signed; the rest are doubles, as the full
        // parser reads them.
        if (integral) {
            if (negative) {
                int64_t v = 0;
                if (const auto r = std::from_chars(start, p_, v); r.ec == std::errc{} && r.ptr == p_) {
                    out = v;
                    return true;
                }
            } else {
                uint64_t v = 0;
                if (const auto r = std::from_chars(start, p_, v); r.ec == std::errc{} && r.ptr == p_) {
                    out = v;
                    return true;
                }
            }
        }
        double d = 0;
        const auto r = std::from_chars(start, p_, d);
        if (r.ec != std::errc{} || r.ptr != p_ || !std::isfinite(d)) return false;  // out of range
        out = d;
        return true;
    }

    const char* p_;
    const char* end_;
    int maxDepth_;
    std::vector<json> items_;
};

}  // namespace

bool quickParseJson(std::string_view text, int maxDepth, nlohmann::json& out) {
    QuickReader reader(text, maxDepth);
    return reader.document(out);
}

}  // namespace engine
