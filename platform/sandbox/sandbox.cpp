/*
 * Turns a JSON text into the Sandbox that steers the simulated services, gathering complaints as
 * texts instead of stopping at the first bad field. loadSandbox passes a file's text to
 * parseSandbox, which checks the nesting, parses, and then opens a Reader on each section it
 * finds. A Reader writes a value into the result only when its kind and range fit, so a missing or
 * refused field keeps what the structure already held. It also remembers which keys were asked
 * for, and its destructor reports the rest. A new setting therefore has to be looked up through
 * its section's Reader before that Reader goes out of scope.
 */
#include "platform/sandbox/sandbox.h"

#include <cstdint>
#include <set>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/base/json_limits.h"
#include "engine/base/read_file.h"
#include "engine/reflect/enum_traits.h"
#include "platform/runtime/config_file.h"
#include "services/playreview/review_manager.h"
#include "services/playupdate/app_update_manager.h"

namespace snipwell {

namespace {

using nlohmann::json;

// Reads the fields of one JSON object, naming each bad one by its path; unknown keys are reported
// too, so a misspelt setting does not silently do nothing.
class Reader {
public:
    // Keeps references to the object and the error list, so both must outlive the Reader; only the
    // path is its own copy.
    Reader(const json& object, std::string path, std::vector<std::string>& errors)
        : object_(object), path_(std::move(path)), errors_(errors) {}
    // The check for unknown keys waits until here because only now have all lookups been made.
    // Keys that start with '$', such as "$note", are exempt and can hold remarks.
    ~Reader() {
        if (!object_.is_object()) return;
        for (const auto& [key, value] : object_.items())
            if (!known_.count(key) && key.rfind('$', 0) != 0) errors_.push_back(name(key) + ": unknown setting");
    }
    // A copy would run the destructor's check a second time and report the same unknown keys
    // twice.
    Reader(const Reader&) = delete;
    Reader& operator=(const Reader&) = delete;

    // Marks the key as known before looking, so a field that is null or of the wrong kind is not
    // reported as unknown as well. An explicit null counts as absent: the caller gets nullptr and
    // the default stays.
    const json* find(const std::string& key) {
        known_.insert(key);
        if (!object_.is_object()) return nullptr;
        const auto it = object_.find(key);
        return it == object_.end() || it->is_null() ? nullptr : &*it;
    }
    // Builds the path shown in messages: "fillRate" in the section "admob" becomes
    // "admob.fillRate", while the root, whose path is empty, gives the bare key.
    std::string name(const std::string& key) const { return path_.empty() ? key : path_ + "." + key; }
    void error(const std::string& key, const std::string& what) { errors_.push_back(name(key) + ": " + what); }

    // Both bounds are included, and whole numbers are accepted too. On a refusal `out` is left
    // alone, which is how defaults survive a bad field.
    void number(const std::string& key, double& out, double lo, double hi) {
        const json* v = find(key);
        if (!v) return;
        if (!v->is_number() || v->get<double>() < lo || v->get<double>() > hi) {
            error(key, "expected a number from " + fmt(lo) + " to " + fmt(hi));
            return;
        }
        out = v->get<double>();
    }
    // The range is tested on 64 bits before the cast, so lo and hi must themselves fit Int or the
    // cast could change the value. A number written with a fraction, even 5.0, is refused because
    // the parser stores it as floating point.
    template <class Int>
    void integer(const std::string& key, Int& out, int64_t lo, int64_t hi) {
        const json* v = find(key);
        if (!v) return;
        if (!inRange(*v, lo, hi)) {
            error(key, "expected a whole number from " + std::to_string(lo) + " to " + std::to_string(hi));
            return;
        }
        out = static_cast<Int>(v->get<int64_t>());
    }
    /// A whole number from lo to hi; one beyond the signed range (18446744073709551615) is not
    /// read as the negative number its bits spell.
    static bool inRange(const json& v, int64_t lo, int64_t hi) {
        if (!v.is_number_integer()) return false;
        // Without this test 18446744073709551615 would convert to -1 and pass for a valid ad error
        // code, whose range here is -100000 to 100000.
        if (v.is_number_unsigned() && v.get<uint64_t>() > static_cast<uint64_t>(INT64_MAX)) return false;
        return v.get<int64_t>() >= lo && v.get<int64_t>() <= hi;
    }
    // integer() reports a bad value but does not tell the caller, and a `value` of 0 could be
    // either a refusal or a real 0. The range is therefore tested again before `out` is set. With
    // the range 1 to 4, a 7 adds an error and leaves `out` as it was; with 0 to 100000, a 0 is
    // stored as a present 0.
    void optionalInteger(const std::string& key, std::optional<int>& out, int64_t lo, int64_t hi) {
        int value = 0;
        const json* v = find(key);
        if (!v) return;
        known_.erase(key);
        integer(key, value, lo, hi);
        known_.insert(key);
        if (inRange(*v, lo, hi)) out = value;
    }
    void flag(const std::string& key, bool& out) {
        const json* v = find(key);
        if (!v) return;
        if (!v->is_boolean()) {
            error(key, "expected true or false");
            return;
        }
        out = v->get<bool>();
    }
    void text(const std::string& key, std::string& out, std::initializer_list<const char*> allowed = {}) {
        textOf(key, out, std::vector<std::string_view>(allowed.begin(), allowed.end()));
    }
    /// A text that names a value of E, as its table spells it.
    template <engine::NamedEnum E>
    void enumText(const std::string& key, std::string& out) {
        std::vector<std::string_view> allowed;
        for (const auto& [n, value] : engine::EnumTraits<E>::values) allowed.push_back(n);
        textOf(key, out, allowed);
    }
    // Gives nullptr both for an absent section and for one of the wrong kind; only the latter adds
    // an error, so callers need just one test.
    const json* section(const std::string& key) {
        const json* v = find(key);
        if (v && !v->is_object()) {
            error(key, "expected an object");
            return nullptr;
        }
        return v;
    }

private:
    // An empty `allowed` accepts any text. Otherwise the match is exact, including case: "Worker"
    // is refused where "worker" is listed, and the message lists every accepted spelling.
    void textOf(const std::string& key, std::string& out, const std::vector<std::string_view>& allowed) {
        const json* v = find(key);
        if (!v) return;
        if (!v->is_string()) {
            error(key, "expected a text");
            return;
        }
        const std::string s = v->get<std::string>();
        if (!allowed.empty()) {
            bool ok = false;
            std::string list;
            for (std::string_view a : allowed) {
                ok = ok || s == a;
                list += (list.empty() ? "" : ", ") + std::string(a);
            }
            if (!ok) {
                error(key, "expected one of " + list);
                return;
            }
        }
        out = s;
    }

    // std::to_string writes six decimals, so the zeros at the end go first and then a bare point.
    // 0.1 turns from "0.100000" into "0.1", and 604800 from "604800.000000" into "604800"; the
    // point stops the loop before it reaches the zeros of the whole part.
    static std::string fmt(double d) {
        std::string s = std::to_string(d);
        while (!s.empty() && s.back() == '0') s.pop_back();
        if (!s.empty() && s.back() == '.') s.pop_back();
        return s;
    }

    const json& object_;
    std::string path_;
    std::vector<std::string>& errors_;
    // Keys that find() was asked for, whether or not the object has them.
    std::set<std::string> known_;
};

// Seven days, 604800 seconds: the upper bound for the latencies and durations read below.
constexpr double kMaxSeconds = 7 * 24 * 3600.0;

// Reads "thread" and "faults", which sit beside a section's own fields, through that section's
// Reader so that they count as known there. `errors` has to be the list that Reader uses, as
// messages about list items are added to it directly.
void readSteering(Reader& r, ServiceSteering& steering, std::vector<std::string>& errors) {
    // Starts from the current setting in text form, so an absent or refused "thread" converts back
    // to the same value.
    std::string thread = steering.thread == DeliveryThread::Worker ? "worker" : "main";
    r.text("thread", thread, {"main", "worker"});
    steering.thread = thread == "worker" ? DeliveryThread::Worker : DeliveryThread::Main;
    const json* faults = r.find("faults");
    if (!faults) return;
    if (!faults->is_array()) {
        r.error("faults", "expected a list");
        return;
    }
    for (size_t i = 0; i < faults->size(); ++i) {
        const std::string path = r.name("faults") + "[" + std::to_string(i) + "]";
        const json& item = (*faults)[i];
        if (!item.is_object()) {
            errors.push_back(path + ": expected an object");
            continue;
        }
        // A Reader for each list item gives messages such as "admob.faults[0].probability" and
        // checks that item's keys when the iteration ends, also when it ends through continue.
        Reader f(item, path, errors);
        FaultRule rule;
        f.text("callback", rule.callback);
        std::string kind;
        f.text("fault", kind, {"duplicate", "out_of_order", "late", "never"});
        // `kind` is still empty when the field was absent, null or refused. text() has already
        // reported a refused one, so only an absent or null one is reported here; either way the
        // rule is left out.
        if (kind.empty()) {
            if (!f.find("fault")) f.error("fault", "missing (duplicate, out_of_order, late or never)");
            continue;
        }
        // The dereference relies on the list of names above: each name accepted there must be one
        // that callbackFaultFromName knows.
        rule.fault = *callbackFaultFromName(kind);
        f.number("probability", rule.probability, 0, 1);
        f.integer("count", rule.remaining, -1, 1'000'000);
        f.number("lateSeconds", rule.lateSeconds, 0, kMaxSeconds);
        // A rule with a valid fault is kept even if its other fields were refused; those keep
        // FaultRule's defaults.
        steering.faults.push_back(rule);
    }
}

// Shared by a network's defaults and its single units, so both accept the same keys. Fields that
// are absent leave `unit` as the caller filled it.
void readUnit(Reader& r, AdUnitBehaviour& unit, int64_t minCode, int64_t maxCode) {
    r.number("fillRate", unit.fillRate, 0, 1);
    r.number("latency", unit.latencySeconds, 0, kMaxSeconds);
    r.optionalInteger("error", unit.forcedError, minCode, maxCode);
    r.optionalInteger("showError", unit.forcedShowError, minCode, maxCode);
}

// Serves both "admob" and "max", so each section accepts the other's fields: "paidMicros" under
// "max" is stored and not reported as unknown.
void readAdNetwork(const json& j, const std::string& path, AdNetworkSandbox& net, std::vector<std::string>& errors) {
    Reader r(j, path, errors);
    // The defaults have to be read before "units" below, because each unit starts as a copy of
    // them.
    readUnit(r, net.defaults, -100000, 100000);
    r.number("initLatency", net.initLatencySeconds, 0, kMaxSeconds);
    r.number("bannerRefreshSeconds", net.bannerRefreshSeconds, 0, kMaxSeconds);
    r.number("showSeconds", net.showSeconds, 0, kMaxSeconds);
    r.flag("userEarnsReward", net.userEarnsReward);
    r.number("clickRate", net.clickRate, 0, 1);
    r.integer("paidMicros", net.paidMicros, 0, int64_t{1} << 40);
    r.text("currency", net.currencyCode);
    r.text("precision", net.precision, {"Unknown", "Estimated", "PublisherProvided", "Precise"});
    r.number("revenue", net.revenueUsd, -1, 1000);
    r.text("networkName", net.networkName);
    readSteering(r, net.steering, errors);
    if (const json* units = r.section("units"))
        for (const auto& [id, value] : units->items()) {
            const std::string unitPath = r.name("units") + "." + id;
            if (!value.is_object()) {
                errors.push_back(unitPath + ": expected an object");
                continue;
            }
            // A unit overrides only what it names. With a network fillRate of 0.5, a unit that
            // gives just "latency": 2 ends with fillRate 0.5 and latency 2. A null does not clear
            // an inherited "error", since null counts as absent.
            AdUnitBehaviour unit = net.defaults;
            Reader u(value, unitPath, errors);
            readUnit(u, unit, -100000, 100000);
            net.units[id] = unit;
        }
}

}  // namespace

Sandbox parseSandbox(std::string_view text, const std::filesystem::path& baseDir, std::vector<std::string>& errors) {
    Sandbox sb;
    sb.max.networkName = "AppLovin";
    // The free-form fields (AppsFlyer's conversion data) are written out again, which recurses once
    // per level: nesting is bounded before anything is parsed.
    if (const auto breach = engine::checkJsonLimits(text, engine::file_limits::kJsonDepth)) {
        errors.push_back(breach->reason + " (at byte " + std::to_string(breach->byte) + ")");
        return sb;
    }
    // The last argument turns parse exceptions off; a syntax error yields a discarded value
    // instead, which the next test tells apart from valid JSON that is no object.
    json root = json::parse(text.begin(), text.end(), nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        errors.push_back(root.is_discarded() ? "not valid JSON" : "expected a JSON object");
        return sb;
    }
    // Lives until the function returns, so unknown top-level names are reported last, after the
    // messages of the sections.
    Reader r(root, "", errors);
    r.flag("offline", sb.offline);
    if (const json* j = r.section("device")) {
        Reader d(*j, "device", errors);
        d.text("orientation", sb.device.orientation,
               {"portrait", "portraitUpsideDown", "landscapeLeft", "landscapeRight"});
        d.text("appVersion", sb.device.appVersion);
        d.text("appBuild", sb.device.appBuild);
        d.text("platform", sb.device.platform, {"android", "ios"});
        d.text("language", sb.device.language);
    }
    if (const json* j = r.section("admob")) readAdNetwork(*j, "admob", sb.admob, errors);
    if (const json* j = r.section("max")) readAdNetwork(*j, "max", sb.max, errors);
    if (const json* j = r.section("consent")) {
        Reader c(*j, "consent", errors);
        // The subscript creates the map entry as soon as the section is present, even if it names
        // neither a thread nor faults.
        readSteering(c, sb.steering["consent"], errors);
        c.text("status", sb.consent.status, {"NotRequired", "Required", "Obtained", "Unknown"});
        c.text("geography", sb.consent.geography, {"Disabled", "EEA", "NotEEA"});
        c.flag("userDeclines", sb.consent.userDeclines);
        c.optionalInteger("updateError", sb.consent.updateError, 1, 4);
        c.optionalInteger("formError", sb.consent.formError, 1, 4);
        c.number("latency", sb.consent.latencySeconds, 0, kMaxSeconds);
    }
    if (const json* j = r.section("firebase")) {
        Reader f(*j, "firebase", errors);
        readSteering(f, sb.steering["firebase"], errors);
        // These spellings must match the text letter for letter, "UnavilableMissing" included:
        // "UnavailableMissing" is refused.
        f.text("dependencyStatus", sb.firebase.dependencyStatus,
               {"Available", "UnavailableDisabled", "UnavailableInvalid", "UnavilableMissing", "UnavailablePermission",
                "UnavailableUpdaterequired", "UnavailableUpdating", "UnavailableOther"});
        f.number("latency", sb.firebase.latencySeconds, 0, kMaxSeconds);
    }
    if (const json* j = r.section("analytics")) {
        Reader a(*j, "analytics", errors);
        readSteering(a, sb.steering["analytics"], errors);
        a.number("uploadIntervalSeconds", sb.analytics.uploadIntervalSeconds, 0.1, kMaxSeconds);
        a.flag("uploadFails", sb.analytics.uploadFails);
    }
    if (const json* j = r.section("remoteConfig")) {
        Reader c(*j, "remoteConfig", errors);
        // The steering key is all lower case, unlike the section's name "remoteConfig"; lookups by
        // service name depend on that spelling.
        readSteering(c, sb.steering["remoteconfig"], errors);
        std::string file;
        c.text("template", file);
        // A relative template is resolved against baseDir, not the working directory: "rc.json"
        // with baseDir "cfg" becomes "cfg/rc.json". Without a name templateFile stays empty.
        if (!file.empty())
            sb.remoteConfig.templateFile =
                std::filesystem::path(file).is_absolute() ? std::filesystem::path(file) : baseDir / file;
        c.number("latency", sb.remoteConfig.latencySeconds, 0, kMaxSeconds);
        c.flag("fetchFails", sb.remoteConfig.fetchFails);
        c.flag("activateFails", sb.remoteConfig.activateFails);
        c.integer("throttleAfter", sb.remoteConfig.throttleAfter, 1, 1'000'000);
        c.number("throttleWindowSeconds", sb.remoteConfig.throttleWindowSeconds, 1, kMaxSeconds);
    }
    if (const json* j = r.section("messaging")) {
        Reader m(*j, "messaging", errors);
        readSteering(m, sb.steering["messaging"], errors);
        m.text("token", sb.messaging.token);
        m.number("latency", sb.messaging.latencySeconds, 0, kMaxSeconds);
        m.flag("noToken", sb.messaging.noToken);
    }
    if (const json* j = r.section("appsflyer")) {
        Reader a(*j, "appsflyer", errors);
        readSteering(a, sb.steering["appsflyer"], errors);
        a.number("latency", sb.appsFlyer.latencySeconds, 0, kMaxSeconds);
        a.integer("launchStatusCode", sb.appsFlyer.launchStatusCode, 0, 999);
        a.flag("conversionFails", sb.appsFlyer.conversionFails);
        // The object is kept as JSON text and no Reader is opened on it, so its keys are free.
        // dump() writes them in sorted order, not in the order of the file.
        if (const json* data = a.find("conversionData")) {
            if (data->is_object())
                sb.appsFlyer.conversionData = data->dump();
            else
                a.error("conversionData", "expected an object");
        }
    }
    if (const json* j = r.section("bytebrew")) {
        // No steering is read for this section, so a "thread" or "faults" here is reported as an
        // unknown setting.
        Reader b(*j, "bytebrew", errors);
        b.number("initLatency", sb.byteBrew.initLatencySeconds, 0, kMaxSeconds);
        b.flag("initFails", sb.byteBrew.initFails);
    }
    if (const json* j = r.section("review")) {
        Reader v(*j, "review", errors);
        readSteering(v, sb.steering["review"], errors);
        v.enumText<play::ReviewErrorCode>("requestError", sb.review.requestError);
        v.enumText<play::ReviewErrorCode>("launchError", sb.review.launchError);
        v.number("latency", sb.review.latencySeconds, 0, kMaxSeconds);
    }
    if (const json* j = r.section("update")) {
        Reader u(*j, "update", errors);
        readSteering(u, sb.steering["update"], errors);
        u.flag("available", sb.update.available);
        // The upper bound still fits the 32-bit int that holds the version code.
        u.integer("versionCode", sb.update.versionCode, 1, 2'100'000'000);
        u.optionalInteger("stalenessDays", sb.update.stalenessDays, 0, 100000);
        u.integer("priority", sb.update.priority, 0, 5);
        u.enumText<play::AppUpdateErrorCode>("checkError", sb.update.checkError);
        u.enumText<play::AppUpdateErrorCode>("startError", sb.update.startError);
        u.enumText<play::AppUpdateErrorCode>("completeError", sb.update.completeError);
        u.flag("userAccepts", sb.update.userAccepts);
        u.number("latency", sb.update.latencySeconds, 0, kMaxSeconds);
        u.number("downloadSeconds", sb.update.downloadSeconds, 0, kMaxSeconds);
        u.integer("totalBytes", sb.update.totalBytes, 0, int64_t{1} << 40);
        u.flag("downloadFails", sb.update.downloadFails);
    }
    if (const json* j = r.section("notifications")) {
        Reader n(*j, "notifications", errors);
        // Stored under "permissions", not under the section's own name.
        readSteering(n, sb.steering["permissions"], errors);
        n.text("permission", sb.notifications.permission, {"Granted", "Denied", "DeniedAndDontAskAgain"});
        n.number("latency", sb.notifications.latencySeconds, 0, kMaxSeconds);
        // The keys here are call names, checked by hand instead of by a Reader. Hence '$' keys are
        // not exempt, and a null message is an error, not an absent value.
        if (const json* f = n.section("failures"))
            for (const auto& [call, message] : f->items()) {
                const std::string path = "notifications.failures." + call;
                if (call != "RegisterNotificationChannel" && call != "CancelAllNotifications" &&
                    call != "SendNotificationWithExplicitID")
                    errors.push_back(path + ": unknown call");
                else if (!message.is_string())
                    errors.push_back(path + ": expected the exception's text");
                else
                    sb.notifications.failures[call] = message.get<std::string>();
            }
    }
    if (const json* j = r.section("reachability")) {
        Reader n(*j, "reachability", errors);
        n.text("initial", sb.reachability.initial, {"wifi", "carrier", "offline"});
        if (const json* changes = n.find("changes")) {
            if (!changes->is_array()) n.error("changes", "expected a list");
            // The array test is repeated in the condition because the error above does not leave
            // the block, and indexing a value that is no array would throw.
            for (size_t i = 0; changes->is_array() && i < changes->size(); ++i) {
                const std::string path = "reachability.changes[" + std::to_string(i) + "]";
                if (!(*changes)[i].is_object()) {
                    errors.push_back(path + ": expected an object");
                    continue;
                }
                Reader c((*changes)[i], path, errors);
                // An entry counts even if incomplete: {"at": 30} means offline at 30 seconds, as
                // "to" defaults to "offline". Entries keep the order of the file and are not
                // sorted by time.
                ReachabilityChange change;
                c.number("at", change.atSeconds, 0, kMaxSeconds);
                c.text("to", change.to, {"wifi", "carrier", "offline"});
                sb.reachability.changes.push_back(change);
            }
        }
    }
    if (const json* classes = r.find("androidClasses")) {
        if (!classes->is_array()) {
            r.error("androidClasses", "expected a list of class names");
        } else {
            // The list replaces the default "QualityControl" instead of adding to it, so [] leaves
            // no classes at all. A value that is no list never gets here and keeps the default.
            sb.androidClasses.clear();
            for (const json& c : *classes)
                if (c.is_string())
                    sb.androidClasses.push_back(c.get<std::string>());
                else
                    r.error("androidClasses", "expected class names (texts)");
        }
    }
    return sb;
}

// The file's own folder becomes baseDir, so a template named in the sandbox is found beside it
// wherever the program was started.
Sandbox loadSandbox(const std::filesystem::path& file, std::vector<std::string>& errors) {
    return loadConfigFile<Sandbox>(file, errors, [&](const std::string& text, std::vector<std::string>& found) {
        return parseSandbox(text, file.parent_path(), found);
    });
}

}  // namespace snipwell
