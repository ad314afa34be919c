#pragma once
// A sound asset: a named clip with a length, and the handle that components hold to one.

#include <memory>
#include <string>

namespace engine {

/// One entry of the clip library. The headless build knows its length but loads no samples.
struct AudioClip {
    std::string name;
    std::string file;  ///< relative to the assets folder
    float seconds = 0.0f;
};

/// A component's reference to a clip, or none. It shares ownership of the entry, so it stays
/// valid when the library is reloaded.
class ClipRef {
public:
    ClipRef() = default;
    explicit ClipRef(std::shared_ptr<const AudioClip> clip) : clip_(std::move(clip)) {}

    const AudioClip* get() const { return clip_.get(); }
    const AudioClip* operator->() const { return clip_.get(); }
    const AudioClip& operator*() const { return *clip_; }
    explicit operator bool() const { return clip_ != nullptr; }
    /// The clip's name, or "" for none.
    const std::string& name() const;
    bool operator==(const ClipRef& o) const { return clip_ == o.clip_; }

private:
    std::shared_ptr<const AudioClip> clip_;
};

}  // namespace engine
