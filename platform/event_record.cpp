#include "platform/event_record.h"

#include <nlohmann/json.hpp>

#include "platform/runtime/data_limits.h"

namespace snipwell {

namespace {

using nlohmann::json;

std::string asJsonText(const std::string& s) {
    return json(s).dump(-1, ' ', false, json::error_handler_t::replace);
}

/// One record read in a single pass without building a tree: its fields and its parameters in
/// their order, each value as the table shows it (a text as it is, anything else as compact
/// JSON). Refuses past the viewer's nesting and key limits, so no record costs more than its
/// length.
class RecordReader : public nlohmann::json_sax<json> {
public:
    explicit RecordReader(EventRecord& out) : fields(out.fields), parameters(out.parameters) {}
    std::vector<EventField>& fields;
    std::vector<EventField>& parameters;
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
    EventField* owner(int level) {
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
        if (EventField* f = owner(depth_)) {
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
                if (EventField* f = owner(captureFrom_ - 1)) f->shown = std::move(capture_);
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

const EventField* find(const std::vector<EventField>& fields, std::string_view key) {
    for (const auto& f : fields)
        if (f.key == key) return &f;
    return nullptr;
}

}  // namespace

const EventField* EventRecord::field(std::string_view key) const {
    return find(fields, key);
}
const EventField* EventRecord::parameter(std::string_view key) const {
    return find(parameters, key);
}
std::string EventRecord::text(std::string_view key, const std::string& absent) const {
    const EventField* f = field(key);
    return f ? f->shown : absent;
}

std::string eventLineTooLong() {
    return "longer than " + std::to_string(data_limits::kEventLine) + " bytes";
}

EventLineResult readEventRecord(std::string_view line, EventRecord& out) {
    out = {};
    if (line.size() > data_limits::kEventLine) return {EventLineStatus::Skipped, eventLineTooLong()};
    RecordReader record(out);
    if (json::sax_parse(line.begin(), line.end(), &record)) return {};
    if (!record.limit.empty()) return {EventLineStatus::Skipped, record.limit};
    return {EventLineStatus::Unreadable, {}};
}

void EventLineSplitter::feed(std::string_view bytes) {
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
        if (skipping_ || !line_.empty()) onLine_(line_, skipping_);
        line_.clear();
        lineBytes_ = 0;
        skipping_ = false;
    }
}

}  // namespace snipwell
