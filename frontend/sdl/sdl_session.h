#pragma once
// SDL and its image, font and sound libraries, started for the lifetime of one object. Sound is
// optional: a machine without an audio device still gets a window, and audioReady() says so.

#include <optional>
#include <string>

namespace frontend {

class SdlSession {
public:
    /// Starts video (and tries audio). Returns nothing when there is no display to open a window
    /// on; `reason` then says why in one line.
    static std::optional<SdlSession> open(std::string& reason);

    SdlSession(SdlSession&& other) noexcept;
    SdlSession& operator=(SdlSession&&) = delete;
    SdlSession(const SdlSession&) = delete;
    ~SdlSession();

    bool audioReady() const { return audio_; }
    /// Why sound is off, when it is.
    const std::string& audioProblem() const { return audioProblem_; }

private:
    SdlSession() = default;
    bool owns_ = false;
    bool audio_ = false;
    std::string audioProblem_;
};

}  // namespace frontend
