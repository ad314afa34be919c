/*
 * Keeps the values a run reports and picks the source of its wall clock on each read. While
 * following_ is set, a reading is followBaseMs_ plus runMs_; otherwise it is the value in
 * setClock_, or the system's time while that holds kSystemClock. Application turns following on
 * when a headless run is constructed and calls setRunTime before each frame, so a frame reads the
 * time at its own end.
 */
#include "engine/app/headless_app.h"

#include <chrono>
#include <cmath>

#include <sys/utsname.h>

#include "engine/base/console.h"
#include "engine/ui/text_metrics.h"

#ifndef SNIPWELL_VERSION
#define SNIPWELL_VERSION "0.0.0"
#endif

namespace engine {

HeadlessApp::HeadlessApp(Console& console, uint64_t seed) : console_(console), random_(seed), version_(SNIPWELL_VERSION) {
    utsname u{};
    if (uname(&u) == 0)
        osDescription_ = std::string(u.sysname) + " " + u.release;
    else
        osDescription_ = "Unknown OS";
}

namespace {
int64_t systemUtcMilliseconds() {
    // The system clock counts from the Unix epoch in UTC (guaranteed since C++20).
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}
}  // namespace

int64_t HeadlessApp::utcMilliseconds() const {
    if (following_.load(std::memory_order_relaxed))
        return followBaseMs_.load(std::memory_order_relaxed) + runMs_.load(std::memory_order_relaxed);
    const int64_t set = setClock_.load(std::memory_order_relaxed);
    return set == kSystemClock ? systemUtcMilliseconds() : set;
}

void HeadlessApp::followRunTime(int64_t startMs) {
    followBaseMs_.store(startMs, std::memory_order_relaxed);
    following_.store(true, std::memory_order_relaxed);
}

void HeadlessApp::setRunTime(double unscaledSeconds) {
    // Rounded from the total, not summed per step, so errors do not build up: sixty steps of 1/60
    // s give 1000 ms, where sixty rounded steps of 17 ms would give 1020.
    runMs_.store(static_cast<int64_t>(std::llround(unscaledSeconds * 1000.0)), std::memory_order_relaxed);
}

void HeadlessApp::setUtcMilliseconds(int64_t ms) {
    if (following_.load(std::memory_order_relaxed)) {
        // The base is worked back from the run time: setting 20000 at run time 5000 stores 15000,
        // and 100 ms later the clock reads 20100.
        followBaseMs_.store(ms - runMs_.load(std::memory_order_relaxed), std::memory_order_relaxed);
        return;
    }
    // The one value that cannot be stood at: it means "the system's clock".
    setClock_.store(ms == kSystemClock ? ms + 1 : ms, std::memory_order_relaxed);
}

void HeadlessApp::advanceUtcMilliseconds(int64_t ms) {
    if (following_.load(std::memory_order_relaxed)) {
        followBaseMs_.fetch_add(ms, std::memory_order_relaxed);
        return;
    }
    // When another thread changes setClock_ first, the failed exchange reloads `seen` and the sum
    // is made again from the new value, so neither change is lost.
    int64_t seen = setClock_.load(std::memory_order_relaxed);
    int64_t next = 0;
    do {
        next = (seen == kSystemClock ? systemUtcMilliseconds() : seen) + ms;
        if (next == kSystemClock) ++next;
    } while (!setClock_.compare_exchange_weak(seen, next, std::memory_order_relaxed));
}

void HeadlessApp::useSystemClock() {
    following_.store(false, std::memory_order_relaxed);
    setClock_.store(kSystemClock, std::memory_order_relaxed);
}

const TextMetrics& HeadlessApp::textMetrics() const {
    return textMetrics_ ? *textMetrics_ : builtInTextMetrics();
}

bool HeadlessApp::openUrl(const std::string& url) {
    console_.info("Open URL: " + url);
    openedUrls_.push_back(url);
    return true;
}

}  // namespace engine
