#include "engine/app/headless_app.h"

#include <chrono>

#include <sys/utsname.h>

#include "engine/app/console.h"
#include "engine/ui/text_metrics.h"

#ifndef SNIPWELL_VERSION
#define SNIPWELL_VERSION "0.0.0"
#endif

namespace engine {

HeadlessApp::HeadlessApp(Console& console, uint64_t seed)
    : console_(console), random_(seed), version_(SNIPWELL_VERSION) {
    utsname u{};
    if (uname(&u) == 0)
        osDescription_ = std::string(u.sysname) + " " + u.release;
    else
        osDescription_ = "Unknown OS";
}

int64_t HeadlessApp::utcMilliseconds() const {
    if (setClock_) return *setClock_;
    // The system clock counts from the Unix epoch in UTC (guaranteed since C++20).
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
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
