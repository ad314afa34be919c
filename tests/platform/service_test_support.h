#pragma once
// A stand-alone service runtime for one stand-in: callbacks run inside advance() (no world), a
// manual UTC clock, an event log in a temporary folder.

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/base/console.h"
#include "platform/event_log.h"
#include "platform/runtime/service_runtime.h"
#include "services/clock/utc_clock.h"
#include "support/test_world.h"

namespace service_test {

struct Runtime {
    Runtime() {
        console.setEcho(false);
        log = std::make_shared<snipwell::EventLog>(snipwell::EventLog::pathIn(dir.path()), console);
        runtime = snipwell::ServiceRuntime::standalone(log, console, clock, 7);
    }
    /// Advances service time in frame steps of 1/60 s.
    void advance(double seconds) {
        const double end = runtime->now() + seconds;
        while (runtime->now() + 1e-9 < end) runtime->advanceTo(std::min(end, runtime->now() + 1.0 / 60.0));
        runtime->advanceTo(end);
    }
    /// The event log's lines for `service` as "event: outcome".
    std::vector<std::string> events(const std::string& service) const {
        std::vector<std::string> out;
        std::ifstream in(snipwell::EventLog::pathIn(dir.path()));
        for (std::string line; std::getline(in, line);) {
            const auto j = nlohmann::json::parse(line);
            if (j.at("service") == service)
                out.push_back(j.at("event").get<std::string>() + ": " + j.at("outcome").get<std::string>());
        }
        return out;
    }

    testing_support::TempDir dir;
    engine::Console console;
    std::shared_ptr<snipwell::ManualUtcClock> clock = std::make_shared<snipwell::ManualUtcClock>();
    std::shared_ptr<snipwell::EventLog> log;
    std::shared_ptr<snipwell::ServiceRuntime> runtime;
};

}  // namespace service_test
