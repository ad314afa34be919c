/*
 * Opens links by starting an external program for each URL that passes the checks. openUrl first
 * collects finished children, then validates, informs the base class and spawns the opener, whose
 * pid stays in running_ until a later reap. Nothing waits for the opener, so true means only that
 * it was started.
 */
#include "frontend/desktop_app.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstring>

#include <spawn.h>
#include <sys/wait.h>

#include "engine/base/console.h"

extern char** environ;

namespace frontend {

std::string urlRefusalReason(std::string_view url) {
    if (url.empty()) return "the link is empty";
    for (size_t i = 0; i < url.size(); ++i) {
        // Without the cast, UTF-8 bytes above 0x7F could be negative and pass for control
        // characters.
        const auto c = static_cast<unsigned char>(url[i]);
        if (c < 0x20 || c == 0x7f) {
            static constexpr char kHex[] = "0123456789ABCDEF";
            const std::string code{kHex[c >> 4], kHex[c & 0xf]};
            return "it contains the control character 0x" + code + " at position " + std::to_string(i) +
                   ", which a link must carry percent-encoded as %" + code;
        }
    }
    const size_t colon = url.find(':');
    if (colon == std::string_view::npos || colon == 0) return "it has no scheme";
    std::string scheme(url.substr(0, colon));
    for (char& c : scheme) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const std::string_view rest = url.substr(colon + 1);
    if (scheme != "mailto" && scheme != "http" && scheme != "https")
        return "its scheme '" + scheme + "' is not opened (only http, https and mailto links are)";
    if (rest.empty()) return "nothing follows the scheme '" + scheme + ":'";
    if (scheme != "mailto" && !(rest.size() > 2 && rest.substr(0, 2) == "//"))
        return "an " + scheme + " link needs a host after '" + scheme + "://'";
    return {};
}

bool isOpenableUrl(std::string_view url) {
    return urlRefusalReason(url).empty();
}

DesktopApp::DesktopApp(engine::Console& console, uint64_t seed, std::string opener)
    : HeadlessApp(console, seed), console_(console), opener_(std::move(opener)) {
    setDeviceModel("Desktop");
}

DesktopApp::~DesktopApp() {
    reap();
}

void DesktopApp::reap() {
    // With WNOHANG, waitpid returns 0 while the child still runs, so only those pids stay;
    // collected children and errors both leave the list.
    std::erase_if(running_, [](pid_t pid) { return waitpid(pid, nullptr, WNOHANG) != 0; });
}

bool DesktopApp::openUrl(const std::string& url) {
    reap();
    if (const std::string reason = urlRefusalReason(url); !reason.empty()) {
        console_.error("Open URL refused: '" + url + "': " + reason);
        return false;
    }
    HeadlessApp::openUrl(url);
    // The argument array needs writable strings, hence the copies. No shell is involved, so the
    // URL arrives as one argument.
    std::string program = opener_, argument = url;
    std::array<char*, 3> argv{program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    const int err = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ);
    // posix_spawnp returns the error number itself, so errno is not consulted.
    if (err != 0) {
        console_.error("cannot start '" + opener_ + "' to open '" + url + "': " + std::strerror(err));
        return false;
    }
    running_.push_back(pid);
    return true;
}

}  // namespace frontend
