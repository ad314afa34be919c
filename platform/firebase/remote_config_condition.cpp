/*
 * Evaluates a condition expression in one pass from left to right, without building a tree.
 * evaluateCondition runs `term` for each part between "&&"; `term` picks the handling by the
 * leading name, reads the operands through the same Cursor and compares them with the device's
 * values. They all share the caller's `why` as the fault flag: empty means no fault so far, and
 * once it is set the term gives up with an empty result.
 */
#include "platform/firebase/remote_config_condition.h"

#include <cctype>
#include <charconv>
#include <ctime>
#include <vector>

namespace snipwell {

namespace {

// One term at a time over the expression's text; any fault leaves `why` set.
class Cursor {
public:
    Cursor(std::string_view s, std::string& why) : s_(s), why_(why) {}

    void skipSpace() {
        while (i_ < s_.size() && std::isspace(static_cast<unsigned char>(s_[i_]))) ++i_;
    }
    bool atEnd() {
        skipSpace();
        return i_ >= s_.size();
    }
    // Matches a plain prefix after any spaces and moves past it only on a match, so a caller can
    // try one word after another from the same place.
    bool take(std::string_view word) {
        skipSpace();
        if (s_.substr(i_, word.size()) != word) return false;
        i_ += word.size();
        return true;
    }
    void expect(std::string_view word) {
        if (!take(word)) fail("expected \"" + std::string(word) + "\"");
    }
    /// ==, !=, <=, >=, < or >; empty when none.
    std::string comparison() {
        // The two-character operators come first: with "<" ahead of "<=", the text "<= 25" would
        // lose its "<" and leave "= 25" where a number is expected.
        for (std::string_view op : {"==", "!=", "<=", ">=", "<", ">"})
            if (take(op)) return std::string(op);
        return {};
    }
    std::optional<double> number() {
        skipSpace();
        double v = 0;
        // from_chars ignores the locale and stops at the given end, which matters because a
        // string_view need not be null-terminated.
        const auto [end, ec] = std::from_chars(s_.data() + i_, s_.data() + s_.size(), v);
        if (ec != std::errc()) {
            fail("expected a number");
            return std::nullopt;
        }
        i_ = static_cast<size_t>(end - s_.data());
        return v;
    }
    /// A text in single or double quotes.
    std::optional<std::string> quoted() {
        skipSpace();
        if (i_ >= s_.size() || (s_[i_] != '\'' && s_[i_] != '"')) {
            fail("expected a quoted text");
            return std::nullopt;
        }
        const char q = s_[i_++];
        const size_t end = s_.find(q, i_);
        if (end == std::string_view::npos) {
            fail("unclosed quote");
            return std::nullopt;
        }
        std::string out(s_.substr(i_, end - i_));
        i_ = end + 1;
        return out;
    }
    /// ['a', 'b', ...]
    std::optional<std::vector<std::string>> list() {
        std::vector<std::string> out;
        expect("[");
        // Each pass adds a text or sets a fault, so the loop ends even on unclosed input. "[]"
        // gives an empty list, which the caller has to judge; "['a',]" is a fault, since a quoted
        // text must follow the comma.
        while (ok() && !take("]")) {
            if (!out.empty()) expect(",");
            if (auto t = quoted()) out.push_back(*t);
        }
        if (!ok()) return std::nullopt;
        return out;
    }
    void fail(const std::string& what) {
        // Keeps the first fault only, so callers may go on calling `expect` after one without
        // losing the real reason. Positions count from 1: "percent == 5" fails after the operator,
        // at character 11.
        if (why_.empty()) why_ = what + " at character " + std::to_string(i_ + 1);
    }
    bool ok() const { return why_.empty(); }

private:
    std::string_view s_;
    size_t i_ = 0;
    std::string& why_;
};

// `order` is negative, zero or positive as the left side is below, equal to or above the right
// one. Callers rule out an empty `op` first, so what reaches the last line is ">=".
bool compare(int order, const std::string& op) {
    if (op == "==") return order == 0;
    if (op == "!=") return order != 0;
    if (op == "<") return order < 0;
    if (op == "<=") return order <= 0;
    if (op == ">") return order > 0;
    return order >= 0;
}

// Dotted versions part by part, numerically where both parts are numbers; a missing part is 0.
int compareVersions(std::string_view a, std::string_view b) {
    auto part = [](std::string_view s, size_t& at) {
        const size_t end = std::min(s.find('.', at), s.size());
        std::string_view p = s.substr(std::min(at, s.size()), end - std::min(at, s.size()));
        // Steps past the dot, or to one beyond the size after the last part, which is what tells
        // the loop below that this side has run out.
        at = end + 1;
        return p;
    };
    size_t ia = 0, ib = 0;
    // Runs until both sides are used up, so "1.2" equals "1.2.0" (the missing part reads as 0),
    // and "1.10" is above "1.9" because 10 and 9 are compared as numbers.
    while (ia <= a.size() || ib <= b.size()) {
        std::string_view pa = ia <= a.size() ? part(a, ia) : "0";
        std::string_view pb = ib <= b.size() ? part(b, ib) : "0";
        if (pa.empty()) pa = "0";
        if (pb.empty()) pb = "0";
        long long na = 0, nb = 0;
        // A part is a number only when the parse reaches its end: "2b" stops at the "b", so it is
        // compared with "2" as text and comes out above it.
        const bool numA = std::from_chars(pa.data(), pa.data() + pa.size(), na).ptr == pa.data() + pa.size();
        const bool numB = std::from_chars(pb.data(), pb.data() + pb.size(), nb).ptr == pb.data() + pb.size();
        if (numA && numB) {
            if (na != nb) return na < nb ? -1 : 1;
        } else if (pa != pb) {
            return pa < pb ? -1 : 1;
        }
    }
    return 0;
}

std::optional<UtcTime> parseTimestamp(const std::string& text) {
    std::tm tm{};
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    char tail = 0;
    // `tail` catches anything after the seconds: a trailing "Z" makes sscanf return 7 instead of
    // 6, and the text is refused.
    if (std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%c", &y, &mo, &d, &h, &mi, &s, &tail) != 6)
        return std::nullopt;
    if (mo < 1 || mo > 12 || d < 1 || d > 31 || h > 23 || mi > 59 || s > 60) return std::nullopt;
    tm.tm_year = y - 1900;
    tm.tm_mon = mo - 1;
    tm.tm_mday = d;
    tm.tm_hour = h;
    tm.tm_min = mi;
    tm.tm_sec = s;
    // timegm takes the fields as UTC, where mktime would shift them by the local time zone.
    return std::chrono::system_clock::from_time_t(timegm(&tm));
}

std::optional<bool> percentTerm(Cursor& c, const RemoteConfigDevice& device) {
    std::string seed;
    if (c.take("(")) {
        if (auto s = c.quoted()) seed = *s;
        c.expect(")");
    }
    // Leaving out the seed gives the same share as an empty one.
    const double p = percentOf(device.installId, seed);
    if (c.take("between")) {
        const auto lo = c.number();
        c.expect("and");
        const auto hi = c.number();
        if (!c.ok()) return std::nullopt;
        // The lower bound is left out and the upper one included, so neighbouring ranges never
        // overlap: an install at exactly 20 is in "between 10 and 20" but not in "between 20 and
        // 30". Both numbers are set here, because number() comes back empty only after a fault.
        return p > *lo && p <= *hi;
    }
    const std::string op = c.comparison();
    if (op.empty() || op == "==" || op == "!=") {
        c.fail("expected <, <=, > or >= after percent");
        return std::nullopt;
    }
    const auto n = c.number();
    if (!c.ok()) return std::nullopt;
    return compare(p < *n ? -1 : (p > *n ? 1 : 0), op);
}

std::optional<bool> versionTerm(Cursor& c, const std::string& actual) {
    c.expect(".");
    std::string op;
    if (c.take("notContains"))
        op = "notContains";
    else if (c.take("contains"))
        op = "contains";
    else
        op = c.comparison();
    if (op.empty()) c.fail("expected a comparison");
    c.expect("(");
    const auto values = c.ok() ? c.list() : std::nullopt;
    c.expect(")");
    if (!c.ok() || !values) return std::nullopt;
    if (values->empty()) {
        c.fail("expected at least one value");
        return std::nullopt;
    }
    // Looks for plain substrings, not version parts: "11.2.0" contains "1.2".
    if (op == "contains" || op == "notContains") {
        bool any = false;
        for (const auto& v : *values) any = any || actual.find(v) != std::string::npos;
        return op == "contains" ? any : !any;
    }
    // "==" holds when one of the values matches, "!=" when none does.
    if (op == "==" || op == "!=") {
        bool any = false;
        for (const auto& v : *values) any = any || compareVersions(actual, v) == 0;
        return op == "==" ? any : !any;
    }
    // The ordering operators use only the first value of the list; the check for an empty list
    // above makes front() valid.
    return compare(compareVersions(actual, values->front()), op);
}

std::optional<bool> term(Cursor& c, const RemoteConfigDevice& device) {
    if (c.take("true")) return true;
    if (c.take("false")) return false;
    if (c.take("percent")) return percentTerm(c, device);
    if (c.take("app.version")) return versionTerm(c, device.appVersion);
    if (c.take("app.build")) return versionTerm(c, device.appBuild);
    if (c.take("app.firstOpenTimestamp")) {
        const std::string op = c.comparison();
        if (op.empty() || op == "==" || op == "!=") c.fail("expected <, <=, > or >=");
        c.expect("(");
        const auto text = c.ok() ? c.quoted() : std::nullopt;
        c.expect(")");
        if (!c.ok()) return std::nullopt;
        const auto when = parseTimestamp(*text);
        if (!when) {
            c.fail("expected a time as 'YYYY-MM-DDTHH:MM:SS'");
            return std::nullopt;
        }
        return compare(device.firstOpen < *when ? -1 : (device.firstOpen > *when ? 1 : 0), op);
    }
    if (c.take("device.os")) {
        const std::string op = c.comparison();
        if (op != "==" && op != "!=") c.fail("expected == or !=");
        const auto os = c.ok() ? c.quoted() : std::nullopt;
        if (!c.ok()) return std::nullopt;
        // Both sides are truth values, so one line serves both operators: on android, "!= 'ios'"
        // compares false with false and holds.
        return (device.platform == *os) == (op == "==");
    }
    if (c.take("device.language")) {
        c.expect("in");
        const auto langs = c.ok() ? c.list() : std::nullopt;
        if (!c.ok()) return std::nullopt;
        // Tags must match exactly, so 'en' does not cover a device set to "en-US".
        for (const auto& l : *langs)
            if (l == device.language) return true;
        return false;
    }
    c.fail("unknown term");
    return std::nullopt;
}

}  // namespace

double percentOf(const std::string& installId, std::string_view seed) {
    // FNV-1a: the same on every build, unlike std::hash.
    uint64_t h = 1469598103934665603ull;
    auto mix = [&h](std::string_view s) {
        for (const char ch : s) {
            // The cast keeps bytes above 127 from being sign-extended where char is signed, which
            // would change the hash between platforms.
            h ^= static_cast<unsigned char>(ch);
            h *= 1099511628211ull;
        }
    };
    mix(seed);
    // The separator keeps seed and id apart: without it, seed "a" with id "bc" would hash like
    // seed "ab" with id "c".
    mix(".");
    mix(installId);
    // Steps of one millionth of a percent: a remainder of 25'000'000 gives 25.0, and the largest,
    // 99'999'999, gives 99.999999, so 100 is never reached. Changing the hash or what is mixed in
    // would move installs to other shares.
    return static_cast<double>(h % 100'000'000ull) / 1'000'000.0;
}

std::optional<bool> evaluateCondition(std::string_view expression, const RemoteConfigDevice& device,
                                      std::string& why) {
    // Must come before the cursor is used, since a reason left from an earlier call would count as
    // a fault.
    why.clear();
    Cursor c(expression, why);
    if (c.atEnd()) {
        c.fail("empty expression");
        return std::nullopt;
    }
    bool all = true;
    do {
        // Later terms are evaluated even after a false one, so "false && foo" gives no result with
        // a reason, rather than false.
        const auto t = term(c, device);
        if (!t) return std::nullopt;
        all = all && *t;
    } while (c.take("&&"));
    // Catches terms that are not joined: "true true" stops at character 6.
    if (!c.atEnd()) {
        c.fail("unexpected text");
        return std::nullopt;
    }
    return all;
}

}  // namespace snipwell
