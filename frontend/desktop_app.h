#pragma once
// Application services on a desktop: like the headless ones, except that links are handed to the
// desktop's opener. Only http, https and mailto links are opened, as one argument of the opener
// (xdg-open by default) started directly, never through a shell; any other link is refused with
// an error line that says what is wrong with it.

#include <string>
#include <string_view>
#include <vector>

#include <sys/types.h>

#include "engine/app/headless_app.h"

namespace frontend {

/// Whether `url` is a link the desktop may open: an http, https or mailto scheme (any case)
/// followed by something, and no control characters.
bool isOpenableUrl(std::string_view url);

/// Why `url` is not openable, in words for the log; empty when it is.
std::string urlRefusalReason(std::string_view url);

class DesktopApp : public engine::HeadlessApp {
public:
    /// `opener` is the program that gets each link as its only argument, looked up on PATH.
    DesktopApp(engine::Console& console, uint64_t seed, std::string opener = "xdg-open");
    ~DesktopApp() override;

    /// Records and logs the link as the headless services do, then starts the opener without
    /// waiting for it. False when refused or when the opener cannot be started.
    bool openUrl(const std::string& url) override;

private:
    /// Collects openers that have finished, so none is left as a zombie.
    void reap();

    engine::Console& console_;
    std::string opener_;
    std::vector<pid_t> running_;
};

}  // namespace frontend
