#include "frontend/desktop_app.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstring>

#include <spawn.h>
#include <sys/wait.h>

#include "engine/app/console.h"

extern char** environ;

namespace frontend {

bool isOpenableUrl(std::string_view url) {
    if (std::any_of(url.begin(), url.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; }))
        return false;
    const size_t colon = url.find(':');
    if (colon == std::string_view::npos || colon + 1 >= url.size()) return false;
    std::string scheme(url.substr(0, colon));
    for (char& c : scheme) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const std::string_view rest = url.substr(colon + 1);
    if (scheme == "mailto") return true;
    if (scheme == "http" || scheme == "https") return rest.size() > 2 && rest.substr(0, 2) == "//";
    return false;
}

DesktopApp::DesktopApp(engine::Console& console, uint64_t seed, std::string opener)
    : HeadlessApp(console, seed), console_(console), opener_(std::move(opener)) {
    setDeviceModel("Desktop");
}

DesktopApp::~DesktopApp() {
    reap();
}

void DesktopApp::reap() {
    std::erase_if(running_, [](pid_t pid) { return waitpid(pid, nullptr, WNOHANG) != 0; });
}

bool DesktopApp::openUrl(const std::string& url) {
    reap();
    if (!isOpenableUrl(url)) {
        console_.error("Open URL refused: '" + url + "' (only http, https and mailto links are opened)");
        return false;
    }
    HeadlessApp::openUrl(url);
    std::string program = opener_, argument = url;
    std::array<char*, 3> argv{program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    const int err = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ);
    if (err != 0) {
        console_.error("cannot start '" + opener_ + "' to open '" + url + "': " + std::strerror(err));
        return false;
    }
    running_.push_back(pid);
    return true;
}

}  // namespace frontend
