#include "engine/app/headless_app.h"

#include <sys/utsname.h>

#include "engine/app/console.h"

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

bool HeadlessApp::openUrl(const std::string& url) {
    console_.info("Open URL: " + url);
    openedUrls_.push_back(url);
    return true;
}

}  // namespace engine
