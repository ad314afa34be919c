#include "platform/event_table.h"

#include <cstdio>
#include <istream>
#include <optional>
#include <ostream>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/runtime/data_limits.h"

namespace snipwell {

namespace {

using nlohmann::json;

std::string pad(std::string s, size_t width) {
    if (s.size() < width) s.append(width - s.size(), ' ');
    return s + ' ';
}

std::string asJsonText(const std::string& s) {
    return json(s).dump(-1, ' ', false, json::error_handler_t::replace);
}

/// One record read in a single pass without building a tree: its fields and its parameters in
/// their order, each value as the table shows it (a text as it is, anything else as compact
/// JSON). Refuses past the viewer's nesting and key limits, so no record costs more than its
/// length.
class RecordReader : public nlohmann::json_sax<json> {
public:
    struct Field {
        std::string key;
        std::string shown;
        std::optional<double> number;
    };
    std::vector<Field> fields;
    std::vector<Field> parameters;
    /// Why the line was refused for a limit; empty when it was read or is merely malformed.
    std::string limit;

    bool null() override { return scalar("null"); }
    bool boolean(bool v) override { return scalar(v ? "true" : "false"); }
    bool number_integer(number_integer_t v) override { return scalar(std::to_string(v), static_cast<double>(v)); }
    bool number_unsigned(number_unsigned_t v) override { return scalar(std::to_string(v), static_cast<double>(v)); }
    bool number_float(number_float_t v, const string_t&) override { return scalar(json(v).dump(), v); }
    bool string(string_t& v) override {
        // A text is shown bare only where it is a field's whole value.
        if (!capturing()) return scalar(v);
        return scalar(asJsonText(v));
    }
    bool binary(binary_t&) override { return false; }
    bool start_object(std::size_t) override { return open('{'); }
    bool end_object() override { return close('}'); }
    bool start_array(std::size_t) override { return open('['); }
    bool end_array() override { return close(']'); }
    bool key(string_t& k) override {
        if (++keys_ > data_limits::kEventKeys)
            return refuse("more than " + std::to_string(data_limits::kEventKeys) + " keys");
        if (capturing()) {
            separate();
            capture_ += asJsonText(k) + ':';
            afterKey_ = true;
        } else if (depth_ == 1) {
            fields.push_back({k, {}, {}});
        } else {
            parameters.push_back({k, {}, {}});
        }
        return true;
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }

private:
    bool capturing() const { return captureFrom_ > 0; }
    /// The field a value inside the container at `level` belongs to.
    Field* owner(int level) {
        if (level == 1 && !fields.empty()) return &fields.back();
        if (level == 2 && inParameters_ && !parameters.empty()) return &parameters.back();
        return nullptr;
    }
    void separate() {
        if (afterKey_) {
            afterKey_ = false;
            return;
        }
        if (!first_.empty() && !first_.back()) capture_ += ',';
        if (!first_.empty()) first_.back() = false;
    }
    bool scalar(const std::string& text, std::optional<double> number = std::nullopt) {
        if (depth_ == 0) return false;  // a record is an object
        if (capturing()) {
            separate();
            capture_ += text;
            return true;
        }
        if (Field* f = owner(depth_)) {
            f->shown = text;
            f->number = number;
        }
        return true;
    }
    bool open(char bracket) {
        if (depth_ == 0 && bracket == '[') return false;
        if (++depth_ > data_limits::kJsonDepth)
            return refuse("nested deeper than " + std::to_string(data_limits::kJsonDepth) + " levels");
        if (depth_ == 1) return true;
        if (capturing()) {
            separate();
        } else if (depth_ == 2 && bracket == '{' && !fields.empty() && fields.back().key == "parameters") {
            inParameters_ = true;
            return true;
        } else {
            captureFrom_ = depth_;
            capture_.clear();
            afterKey_ = false;
        }
        capture_ += bracket;
        first_.push_back(true);
        return true;
    }
    bool close(char bracket) {
        if (capturing()) {
            capture_ += bracket;
            first_.pop_back();
            if (depth_ == captureFrom_) {
                if (Field* f = owner(captureFrom_ - 1)) f->shown = std::move(capture_);
                captureFrom_ = 0;
                capture_.clear();
            }
        } else if (depth_ == 2) {
            inParameters_ = false;
        }
        --depth_;
        return true;
    }
    bool refuse(std::string why) {
        limit = std::move(why);
        return false;
    }

    int depth_ = 0;
    size_t keys_ = 0;
    bool inParameters_ = false;
    /// The depth where the value being written out as compact JSON began; 0: none.
    int captureFrom_ = 0;
    std::string capture_;
    /// Per open container being written out: no element written in it yet.
    std::vector<bool> first_;
    bool afterKey_ = false;
};

const RecordReader::Field* find(const std::vector<RecordReader::Field>& fields, std::string_view key) {
    for (const auto& f : fields)
        if (f.key == key) return &f;
    return nullptr;
}

std::string skippedRow(const std::string& why) {
    return pad("?", 9) + "(line skipped: " + why + ")";
}

}  // namespace

std::string eventTableHeader() {
    return pad("TIME", 9) + pad("SERVICE", 13) + pad("KIND", 9) + pad("EVENT", 44) + pad("OUTCOME", 28) + "PARAMETERS";
}

std::string eventTableRow(std::string_view jsonLine, const EventTableOptions& options) {
    if (jsonLine.size() > data_limits::kEventLine) {
        if (!options.service.empty()) return "";
        return skippedRow("longer than " + std::to_string(data_limits::kEventLine) + " bytes");
    }
    RecordReader record;
    const bool read = json::sax_parse(jsonLine.begin(), jsonLine.end(), &record);
    if (!read) {
        if (!options.service.empty()) return "";
        if (!record.limit.empty()) return skippedRow(record.limit);
        return pad("?", 9) + "(unreadable line: " + std::string(jsonLine.substr(0, 60)) + ")";
    }
    const auto shown = [&](std::string_view key, const std::string& absent) {
        const auto* f = find(record.fields, key);
        return f ? f->shown : absent;
    };
    const std::string service = shown("service", "?");
    if (!options.service.empty() && service != options.service) return "";
    std::string time = "-";
    if (const auto* t = find(record.fields, "time"); t && t->number) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%.3f", *t->number);
        time = buf;
    }
    std::string params;
    const auto add = [&](const RecordReader::Field& f) {
        if (params.size() > options.parametersWidth) return;  // cut below anyway
        params += (params.empty() ? "" : " ") + f.key + "=" + f.shown;
    };
    for (const auto& p : record.parameters) add(p);
    // Fields after the outcome (ByteBrew's "initialized") are worth seeing too.
    for (const auto& f : record.fields)
        if (f.key != "service" && f.key != "event" && f.key != "kind" && f.key != "time" && f.key != "parameters" &&
            f.key != "outcome")
            add(f);
    if (params.size() > options.parametersWidth) params = params.substr(0, options.parametersWidth) + "...";
    return pad(time, 9) + pad(service, 13) + pad(shown("kind", ""), 9) + pad(shown("event", "?"), 44) +
           pad(shown("outcome", ""), 28) + params;
}

void EventTableReader::feed(std::string_view bytes) {
    while (!bytes.empty()) {
        const size_t end = bytes.find('\n');
        const std::string_view piece = bytes.substr(0, end);
        lineBytes_ += piece.size();
        if (!skipping_ && lineBytes_ > data_limits::kEventLine) {
            skipping_ = true;
            line_.clear();
            line_.shrink_to_fit();
        }
        if (!skipping_) line_.append(piece);
        if (end == std::string_view::npos) return;
        bytes.remove_prefix(end + 1);
        consumed_ += lineBytes_ + 1;
        std::string row;
        if (skipping_) {
            if (options_.service.empty())
                row = skippedRow("longer than " + std::to_string(data_limits::kEventLine) + " bytes");
        } else if (!line_.empty()) {
            row = eventTableRow(line_, options_);
        }
        if (!row.empty()) out_ << row << '\n';
        line_.clear();
        lineBytes_ = 0;
        skipping_ = false;
    }
}

size_t writeEventTable(std::istream& in, std::ostream& out, const EventTableOptions& options, bool header) {
    if (header) out << eventTableHeader() << '\n';
    EventTableReader reader(out, options);
    std::vector<char> chunk(64 * 1024);
    while (in) {
        in.read(chunk.data(), static_cast<std::streamsize>(chunk.size()));
        if (in.gcount() <= 0) break;
        reader.feed(std::string_view(chunk.data(), static_cast<size_t>(in.gcount())));
    }
    out.flush();
    return reader.consumed();
}

}  // namespace snipwell
