#pragma once
// The world's asset library: the sprites and clips that scene files name. It is filled from the
// asset manifest (format in manifest.h) or from code; the headless build reads sizes and lengths
// only, never pixels or samples.

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/assets/audio_clip.h"
#include "engine/assets/sprite.h"
#include "engine/core/world_system.h"

namespace engine {

class World;

class Assets : public WorldSystem {
public:
    explicit Assets(World& world) : world_(world) {}

    /// Replaces the library with the manifest at `path`. Returns "" on success, else the error,
    /// which is also written to the console. A manifest that cannot be read or parsed leaves the
    /// library empty; a bad entry is skipped and the others are kept.
    std::string loadManifest(const std::filesystem::path& path);
    /// As loadManifest, from text; `fileName` names it in messages.
    std::string loadManifestText(std::string_view text, const std::string& fileName);

    /// Adds or replaces one entry (tests, generated content).
    SpriteRef addSprite(Sprite sprite);
    ClipRef addClip(AudioClip clip);
    void clear();

    /// The entry with this name, or an empty reference.
    SpriteRef sprite(std::string_view name) const;
    ClipRef clip(std::string_view name) const;
    size_t spriteCount() const { return sprites_.size(); }
    size_t clipCount() const { return clips_.size(); }

private:
    World& world_;
    // Looked up by name once per field that names an asset: hashed, and without a string made.
    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    template <class T>
    using ByName = std::unordered_map<std::string, std::shared_ptr<const T>, NameHash, std::equal_to<>>;
    ByName<Sprite> sprites_;
    ByName<AudioClip> clips_;
};

}  // namespace engine
