/*
 * Turns the steps of a control panel into changes of the simulated services. A setting lives
 * twice: in sandbox_, the copy that save() writes out, and in the running platform, which has to
 * be changed along with it. step() moves a value along its table, activate() runs the one-off
 * actions, and each hands rows of the other sort over to the other. Remote values go a longer way:
 * an edit changes the parsed template, writes it to a file in the data directory and points the
 * service at that file. Answers to a fetch return through the main thread's queue.
 */
#include "platform/devtools/sandbox_controls.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <optional>

#include "engine/base/console.h"
#include "engine/core/main_thread_queue.h"
#include "engine/prefs/atomic_file.h"
#include "engine/prefs/data_file.h"
#include "platform/applovinmax/simulated_applovin_max.h"
#include "platform/devtools/sandbox_writer.h"
#include "platform/firebase/simulated_remote_config.h"
#include "platform/googlemobileads/simulated_consent.h"
#include "platform/googlemobileads/simulated_google_mobile_ads.h"
#include "platform/reachability/simulated_reachability.h"
#include "platform/runtime/service_runtime.h"
#include "platform/simulated_platform.h"

namespace snipwell {

namespace {

using nlohmann::ordered_json;
using Id = SandboxControls::Id;

// An empty code means that no error is forced. It comes first in each table, so index 0 stands for
// it.
struct Code {
    std::optional<int> code;
    const char* name;
};
// The stand-ins' own codes (simulated_google_mobile_ads.h, simulated_applovin_max.h).
const std::vector<Code> kAdmobLoad{
    {{}, "none"}, {0, "0 internal error"}, {1, "1 invalid request"}, {2, "2 network error"}, {3, "3 no fill"}};
const std::vector<Code> kAdmobShow{{{}, "none"},       {0, "0 internal error"},        {1, "1 ad reused"},
                                   {2, "2 not ready"}, {3, "3 app not in foreground"}, {4, "4 mediation show error"}};
const std::vector<Code> kMaxLoad{
    {{}, "none"}, {204, "204 no fill"}, {-1009, "-1009 no network"}, {-5001, "-5001 load failed"}};
const std::vector<Code> kMaxShow{
    {{}, "none"}, {-4205, "-4205 display failed"}, {-23, "-23 already showing"}, {-24, "-24 not ready"}};
const double kFills[] = {1.0, 0.75, 0.5, 0.25, 0.0};
const char* const kConsent[] = {"NotRequired", "Required", "Obtained"};
// The panel's fault: none, then the runtime's faults ("never" shown as lost).
const std::optional<CallbackFault> kFaults[] = {std::nullopt, CallbackFault::Duplicate, CallbackFault::Late,
                                                CallbackFault::Never, CallbackFault::OutOfOrder};
const double kChances[] = {1.0, 0.5, 0.25};
// Also compared by adoptSavedFault(): with another value here, a rule saved earlier would no
// longer be taken for the panel's own.
constexpr double kLateSeconds = 10.0;
// Every service the runtime delivers callbacks for.
const char* const kServices[] = {"admob",     "max",       "consent", "firebase", "remoteconfig", "messaging",
                                 "appsflyer", "analytics", "review",  "update",   "permissions"};
constexpr const char* kTemplateName = "sandbox-panel-remote_config.json";

// Only the sign of the direction counts, and zero steps forward. With n = 5, index 4 goes forward
// to (4 + 5 + 1) % 5 = 0 and index 0 goes back to (0 + 5 + 4) % 5 = 4. n must not be zero.
size_t wrap(size_t at, int direction, size_t n) {
    return (at + n + (direction < 0 ? n - 1 : 1)) % n;
}

// A code outside the table gives 0 as well, so a step from it goes on from "none".
size_t codeIndex(const std::vector<Code>& codes, const std::optional<int>& code) {
    for (size_t i = 0; i < codes.size(); ++i)
        if (codes[i].code == code) return i;
    return 0;
}

std::string codeName(const std::vector<Code>& codes, const std::optional<int>& code) {
    // Index 0 with a code set means a code the table lacks, such as 7 from a file: its number is
    // shown, not "none".
    if (code && codeIndex(codes, code) == 0) return std::to_string(*code);
    return codes[codeIndex(codes, code)].name;
}

size_t fillIndex(double fill) {
    size_t best = 0;
    // The nearest entry wins: 0.6 is 0.15 from 0.75 and 0.1 from 0.5, so it counts as 0.5. On a
    // tie the earlier, larger rate stays.
    for (size_t i = 1; i < std::size(kFills); ++i)
        if (std::abs(kFills[i] - fill) < std::abs(kFills[best] - fill)) best = i;
    return best;
}

std::string percent(double p) {
    return std::to_string(static_cast<int>(std::lround(p * 100))) + "%";
}

const char* faultName(const std::optional<CallbackFault>& f) {
    if (!f) return "none";
    return *f == CallbackFault::Never ? "lost" : callbackFaultName(*f);
}

}  // namespace

SandboxControls::SandboxControls(SimulatedPlatform& platform, Sandbox initial, std::filesystem::path dataDir,
                                 std::shared_ptr<engine::MainThreadQueue> queue)
    : platform_(platform),
      sandbox_(std::move(initial)),
      dataDir_(std::move(dataDir)),
      queue_(std::move(queue)),
      self_(std::make_shared<SandboxControls*>(this)) {
    // Copied before adoptSavedFault(), which takes the panel's own rule off these lists;
    // applySteering() builds on what is left.
    fileFaults_[0] = sandbox_.admob.steering.faults;
    fileFaults_[1] = sandbox_.max.steering.faults;
    adoptSavedFault();
    readTemplate();
}

// Work still queued holds a share of this pointer and finds it null, so it does not touch a
// destroyed object.
SandboxControls::~SandboxControls() {
    *self_ = nullptr;
}

std::vector<SandboxControls::Control> SandboxControls::controls() const {
    const bool offline = platform_.reachability().internetReachability() == engine::InternetReachability::NotReachable;
    const AdNetworkSandbox& admob = sandbox_.admob;
    const AdNetworkSandbox& max = sandbox_.max;
    std::vector<Control> out{
        {Id::Connection, "Connection", offline ? "offline" : "online"},
        {Id::AdmobFill, "AdMob fill rate", percent(admob.defaults.fillRate)},
        {Id::AdmobLoadError, "AdMob load error", codeName(kAdmobLoad, admob.defaults.forcedError)},
        {Id::AdmobShowError, "AdMob show error", codeName(kAdmobShow, admob.defaults.forcedShowError)},
        {Id::MaxFill, "MAX fill rate", percent(max.defaults.fillRate)},
        {Id::MaxLoadError, "MAX load error", codeName(kMaxLoad, max.defaults.forcedError)},
        {Id::MaxShowError, "MAX show error", codeName(kMaxShow, max.defaults.forcedShowError)},
        {Id::Thread, "Callbacks on",
         sandbox_.admob.steering.thread == DeliveryThread::Worker ? "a worker thread" : "the main thread"},
        {Id::Fault, "Ad callbacks", faultName(kFaults[fault_])},
        {Id::FaultChance, "Fault chance", percent(kChances[faultChance_])},
        {Id::ConsentStatus, "Consent after update", sandbox_.consent.status},
        {Id::ConsentReset, "Reset consent", "Enter", true},
    };
    if (remote_.empty()) {
        out.push_back({Id::RemoteKey, "Remote value", "(no template)"});
    } else {
        const RemoteParameter& p = remote_[remoteAt_];
        out.push_back({Id::RemoteKey, "Remote value", p.key});
        out.push_back({Id::RemoteValue, "  served", remoteValue(p)});
    }
    out.push_back({Id::RemoteFetch, "Fetch remote values again", "Enter", true});
    out.push_back({Id::Save, "Save as sandbox file", "Enter", true});
    return out;
}

void SandboxControls::adoptSavedFault() {
    // A file this panel saved ends both networks' rules with its own: it shows as the panel's choice
    // again instead of becoming a rule of the file that a new choice would add to.
    auto& admob = fileFaults_[0];
    auto& max = fileFaults_[1];
    if (admob.empty() || max.empty()) return;
    // Only the last rule of each list can be the panel's, as applySteering() puts it there.
    const FaultRule& a = admob.back();
    const FaultRule& m = max.back();
    if (a.callback != "*" || m.callback != "*" || a.fault != m.fault || a.probability != m.probability ||
        a.remaining != -1 || m.remaining != -1 || a.lateSeconds != kLateSeconds || m.lateSeconds != kLateSeconds)
        return;
    const auto fault = std::find(std::begin(kFaults), std::end(kFaults), std::optional<CallbackFault>(a.fault));
    // Exact comparison of doubles holds here, since 1, 0.5 and 0.25 have exact binary forms.
    const auto chance = std::find(std::begin(kChances), std::end(kChances), a.probability);
    if (fault == std::end(kFaults) || chance == std::end(kChances)) return;
    fault_ = static_cast<int>(fault - std::begin(kFaults));
    faultChance_ = static_cast<int>(chance - std::begin(kChances));
    // Taken off the file's rules, or applySteering() would add the same rule a second time.
    admob.pop_back();
    max.pop_back();
}

void SandboxControls::changed(const std::string& setting, ordered_json value) {
    const std::string shown = value.is_string() ? value.get<std::string>() : value.dump();
    platform_.runtime().record("sandbox", setting, {{"value", std::move(value)}}, "changed", "panel");
    setStatus(setting + " = " + shown);
}

void SandboxControls::setStatus(std::string status) {
    status_ = std::move(status);
    ++version_;
}

void SandboxControls::applyNetwork(bool max) {
    AdNetworkSandbox& file = max ? sandbox_.max : sandbox_.admob;
    // A unit the file names keeps its own latency; the panel's fill and errors cover it too.
    for (auto& [id, unit] : file.units) {
        unit.fillRate = file.defaults.fillRate;
        unit.forcedError = file.defaults.forcedError;
        unit.forcedShowError = file.defaults.forcedShowError;
    }
    AdNetworkSandbox& live = max ? platform_.appLovinMax().settings() : platform_.googleMobileAds().settings();
    live.defaults.fillRate = file.defaults.fillRate;
    live.defaults.forcedError = file.defaults.forcedError;
    live.defaults.forcedShowError = file.defaults.forcedShowError;
    live.units = file.units;
}

// Brings the listed services' delivery in line with sandbox_: the thread for each of them, fault
// rules for the two ad networks alone. It can be called again at will, since the rules are rebuilt
// from the file's own each time and not added to.
void SandboxControls::applySteering() {
    for (const char* service : kServices) {
        ServiceSteering& file = std::string(service) == "admob" ? sandbox_.admob.steering
                                : std::string(service) == "max" ? sandbox_.max.steering
                                                                : sandbox_.steering[service];
        platform_.runtime().steering(service).thread = file.thread;
        if (std::string(service) != "admob" && std::string(service) != "max") continue;
        // The file's own rules stay; the panel's one comes last, replacing its earlier choice.
        file.faults = std::string(service) == "admob" ? fileFaults_[0] : fileFaults_[1];
        // Index 0 of kFaults is empty, so with "none" chosen only the file's rules remain.
        if (kFaults[fault_]) file.faults.push_back({"*", *kFaults[fault_], kChances[faultChance_], -1, kLateSeconds});
        platform_.runtime().steering(service).faults = file.faults;
    }
}

// A setting's case works out the next value from the current one, writes it to sandbox_ and to the
// running services, then reports it through changed(). Rows that are actions go to activate().
void SandboxControls::step(Id id, int direction) {
    switch (id) {
        case Id::Connection: {
            // The state to switch to, not the present one: true when there is a connection now.
            const bool offline =
                platform_.reachability().internetReachability() != engine::InternetReachability::NotReachable;
            platform_.reachability().set(offline ? engine::InternetReachability::NotReachable
                                                 : engine::InternetReachability::ViaLocalAreaNetwork);
            sandbox_.offline = offline;
            // Otherwise a saved file would still ask to start offline after the panel went online.
            if (!offline && sandbox_.reachability.initial == "offline") sandbox_.reachability.initial = "wifi";
            // Timed changes of the run's file would undo the choice when the file is loaded again.
            sandbox_.reachability.changes.clear();
            return changed("offline", offline);
        }
        case Id::AdmobFill:
        case Id::MaxFill: {
            const bool max = id == Id::MaxFill;
            AdUnitBehaviour& unit = (max ? sandbox_.max : sandbox_.admob).defaults;
            // From 0.75 a step forward gives 0.5 and a step back 1.0; a rate between entries is
            // first taken to its nearest.
            unit.fillRate = kFills[wrap(fillIndex(unit.fillRate), direction, std::size(kFills))];
            applyNetwork(max);
            return changed(max ? "max.fillRate" : "admob.fillRate", unit.fillRate);
        }
        case Id::AdmobLoadError:
        case Id::AdmobShowError:
        case Id::MaxLoadError:
        case Id::MaxShowError: {
            const bool max = id == Id::MaxLoadError || id == Id::MaxShowError;
            const bool show = id == Id::AdmobShowError || id == Id::MaxShowError;
            const std::vector<Code>& codes = max ? (show ? kMaxShow : kMaxLoad) : (show ? kAdmobShow : kAdmobLoad);
            AdUnitBehaviour& unit = (max ? sandbox_.max : sandbox_.admob).defaults;
            std::optional<int>& code = show ? unit.forcedShowError : unit.forcedError;
            code = codes[wrap(codeIndex(codes, code), direction, codes.size())].code;
            applyNetwork(max);
            const std::string setting = std::string(max ? "max" : "admob") + (show ? ".showError" : ".error");
            return changed(setting, code ? ordered_json(*code) : ordered_json(nullptr));
        }
        case Id::Thread: {
            const bool worker = sandbox_.admob.steering.thread != DeliveryThread::Worker;
            const DeliveryThread thread = worker ? DeliveryThread::Worker : DeliveryThread::Main;
            sandbox_.admob.steering.thread = sandbox_.max.steering.thread = thread;
            for (const char* service : kServices) sandbox_.steering[service].thread = thread;
            // The loop above also made entries for the two networks; they are removed, as
            // applySteering() takes those from the networks' own steering.
            sandbox_.steering.erase("admob");
            sandbox_.steering.erase("max");
            applySteering();
            return changed("thread", worker ? "worker" : "main");
        }
        case Id::Fault:
        case Id::FaultChance: {
            if (id == Id::Fault)
                fault_ = static_cast<int>(wrap(static_cast<size_t>(fault_), direction, std::size(kFaults)));
            else
                faultChance_ =
                    static_cast<int>(wrap(static_cast<size_t>(faultChance_), direction, std::size(kChances)));
            // With the fault at "none" a new chance is only remembered: no rule is added until a
            // fault is chosen.
            applySteering();
            return changed("faults", {{"callback", "*"},
                                      {"fault", kFaults[fault_] ? callbackFaultName(*kFaults[fault_]) : "none"},
                                      {"probability", kChances[faultChance_]},
                                      {"services", ordered_json::array({"admob", "max"})}});
        }
        case Id::ConsentStatus: {
            // A status outside the list counts as the first, so a step forward from it gives
            // "Required".
            size_t at = 0;
            for (size_t i = 0; i < std::size(kConsent); ++i)
                if (sandbox_.consent.status == kConsent[i]) at = i;
            sandbox_.consent.status = kConsent[wrap(at, direction, std::size(kConsent))];
            platform_.consent().settings().status = sandbox_.consent.status;
            return changed("consent.status", sandbox_.consent.status);
        }
        case Id::RemoteKey:
            if (remote_.empty()) return setStatus(templateProblem_);
            remoteAt_ = wrap(remoteAt_, direction, remote_.size());
            return setStatus("Remote value " + remote_[remoteAt_].key + ": Left/Right changes what the server serves");
        case Id::RemoteValue:
            return editRemote(direction);
        case Id::ConsentReset:
        case Id::RemoteFetch:
        case Id::Save:
            // A step in either direction runs the action, as Enter does.
            return activate(id);
    }
}

void SandboxControls::activate(Id id) {
    switch (id) {
        case Id::ConsentReset:
            platform_.consent().Reset();
            platform_.runtime().record("sandbox", "consent.reset", {}, "done", "panel");
            return setStatus("Consent reset: the next launch asks again");
        case Id::RemoteFetch:
            return fetchAgain();
        case Id::Save:
            return save();
        default:
            // Enter on a row with a value is a step forward. The calls cannot go round in circles:
            // step() hands back only the three actions handled above.
            return step(id, +1);
    }
}

// Fills remote_ with pointers into template_, so both are renewed together. The objects that hold
// the parameters must not gain or lose keys afterwards: ordered_json keeps an object's members in
// a vector, and a change there can move them and leave the pointers dangling. Changing members
// inside one parameter does not move the parameter itself.
void SandboxControls::readTemplate() {
    remote_.clear();
    templateProblem_.clear();
    const std::filesystem::path file = platform_.remoteConfig().templateFile();
    std::string error;
    std::optional<std::string> text;
    if (!file.empty()) {
        engine::DataFile in = engine::DataFile::open(file, engine::DataFile::Mode::Read, error);
        if (in.isOpen()) text = in.readAll(8u << 20, error);
    }
    // With exceptions off, broken JSON gives a discarded value, which is no object and so is
    // caught below together with a missing file.
    template_ = text ? ordered_json::parse(*text, nullptr, false) : ordered_json();
    if (!template_.is_object()) {
        // No template is a server that serves nothing, not a fault: the panel only says so.
        templateProblem_ = file.empty() ? "No remote config template is served"
                           : text       ? "The remote config template '" + file.string() + "' is not a JSON object"
                                  : "The remote config template '" + file.string() + "' cannot be read (" + error + ")";
        template_ = ordered_json::object();
        return;
    }
    const auto collect = [this](ordered_json& params) {
        if (!params.is_object()) return;
        for (auto& [key, p] : params.items())
            if (p.is_object()) remote_.push_back({key, p.value("valueType", "STRING"), &p});
    };
    if (template_.contains("parameters")) collect(template_["parameters"]);
    // Grouped parameters go into the same flat list; the group's name is not kept.
    if (auto groups = template_.find("parameterGroups"); groups != template_.end() && groups->is_object())
        for (auto& [name, group] : groups->items())
            if (group.is_object() && group.contains("parameters")) collect(group["parameters"]);
    // Sorting moves the list entries only; the nodes they point to stay in place.
    std::sort(remote_.begin(), remote_.end(), [](const auto& a, const auto& b) { return a.key < b.key; });
}

std::string SandboxControls::remoteValue(const RemoteParameter& p) const {
    // value() returns a copy, and binding it to a const reference keeps that copy alive to the end
    // of the function.
    const ordered_json& d = p.node->value("defaultValue", ordered_json::object());
    if (d.is_object() && d.value("useInAppDefault", false)) return "(in-app default)";
    if (d.is_object() && d.contains("value") && d["value"].is_string()) return d["value"].get<std::string>();
    return "(none)";
}

void SandboxControls::reloadTemplate() {
    // The panel's own copy holds its edits; any other file may have been edited meanwhile.
    if (platform_.remoteConfig().templateFile() == dataDir_ / kTemplateName && !remote_.empty()) return;
    // Remembered by name, as readTemplate() empties the list and positions may shift; if the key
    // is gone, the first parameter is selected.
    const std::string key = remote_.empty() ? std::string() : remote_[remoteAt_].key;
    readTemplate();
    remoteAt_ = 0;
    for (size_t i = 0; i < remote_.size(); ++i)
        if (remote_[i].key == key) remoteAt_ = i;
    ++version_;
}

// Changes the chosen parameter in memory, writes the whole template to the panel's file and only
// then points the running service and sandbox_ at it. If the write fails, the service goes on with
// the template it had.
void SandboxControls::editRemote(int direction) {
    if (remote_.empty()) return setStatus(templateProblem_);
    RemoteParameter& p = remote_[remoteAt_];
    const std::string now = remoteValue(p);
    std::string next;
    if (p.type == "BOOLEAN") {
        // Anything but "true" turns to "true", also a value left to the app; the direction plays
        // no part.
        next = now == "true" ? "false" : "true";
    } else if (p.type == "NUMBER") {
        char* end = nullptr;
        const double v = std::strtod(now.c_str(), &end);
        // The whole text must be a number: "12" gives 12, while "12s", "(none)" or an empty text
        // counts as 0.
        const double base = end && *end == '\0' && !now.empty() ? v : 0.0;
        // Whole steps, larger for the long pacing values.
        const double stepSize = std::abs(base) >= 20 ? 10 : 1;
        // For example, 30 up gives 40, 20 down 10 and 10 down 9. A fraction is rounded down first,
        // so 2.5 goes up to 3 and down to 1; nothing goes below 0.
        const double n = std::max(0.0, std::floor(base) + direction * stepSize);
        next = std::to_string(static_cast<long long>(n));
    } else {
        return setStatus(p.key + " is a " + p.type + " value: edit it in the template file");
    }
    (*p.node)["defaultValue"] = {{"value", next}};
    const std::filesystem::path file = dataDir_ / kTemplateName;
    std::string error;
    if (!engine::replaceFileAtomically(file, template_.dump(2) + "\n", {}, error)) {
        (*p.node)["defaultValue"] =
            now == "(in-app default)" ? ordered_json{{"useInAppDefault", true}} : ordered_json{{"value", now}};
        platform_.runtime().console().error("sandbox panel: '" + file.string() + "' cannot be written (" + error + ")");
        return setStatus("Remote values cannot be written: " + error);
    }
    platform_.remoteConfig().setTemplateFile(file);
    sandbox_.remoteConfig.templateFile = file;
    changed("remoteConfig.template." + p.key, next);
}

// Asks for a fetch and then an activation, each answer passing through onMain before it touches
// the panel. A failed or cancelled fetch ends the chain, so activation is asked for only after a
// good one.
void SandboxControls::fetchAgain() {
    platform_.runtime().record("sandbox", "remoteConfig.fetch", {}, "requested", "panel");
    setStatus("Fetching remote values...");
    // The answers may come on the SDK thread: they come back to the main thread before touching anything.
    const auto onMain = [queue = queue_, self = self_](std::function<void(SandboxControls&)> work) {
        auto run = [self, work = std::move(work)] {
            // Looked at when the work runs, not when it is posted, so a destruction in between is
            // noticed.
            if (*self) work(**self);
        };
        // Without a queue the work runs at once, on the thread that brought the answer.
        if (queue)
            queue->post(std::move(run));
        else
            run();
    };
    // Past the device's cache: the server is asked, and counts the fetch against its throttle.
    platform_.remoteConfig().FetchAsync(std::chrono::seconds(0), [onMain](const firebase::TaskResult& fetch) {
        onMain([fetch, onMain](SandboxControls& c) {
            if (fetch.IsFaulted || fetch.IsCanceled) return c.setStatus("Fetch failed: " + fetch.Exception);
            c.platform_.remoteConfig().ActivateAsync([onMain](const firebase::TaskResult& activation, bool activated) {
                onMain([activation, activated](SandboxControls& panel) {
                    if (activation.IsFaulted) return panel.setStatus("Activation failed: " + activation.Exception);
                    panel.setStatus(activated ? "Fetched and activated the server's values"
                                              : "Fetched: nothing new to activate");
                });
            });
        });
    });
}

// Writes sandbox_, which the steps kept up to date, and not a reading of the running services.
// Both outcomes are recorded and shown; a failure also goes to the console.
void SandboxControls::save() {
    const std::filesystem::path file = saveFile();
    std::string error;
    if (!saveSandbox(file, sandbox_, error)) {
        platform_.runtime().record("sandbox", "save", {{"file", file.string()}, {"error", error}}, "failed", "panel");
        platform_.runtime().console().error("sandbox panel: '" + file.string() + "' cannot be written (" + error + ")");
        return setStatus("Not saved: " + error);
    }
    platform_.runtime().record("sandbox", "save", {{"file", file.string()}}, "saved", "panel");
    setStatus("Saved: snipwell --sandbox " + file.string());
}

}  // namespace snipwell
