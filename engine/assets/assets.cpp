/*
 * Fills and searches two tables of shared, constant entries keyed by name. loadManifest reads the
 * file and hands its text to loadManifestText, which empties the tables, parses, and adds what was
 * usable through addSprite and addClip. Errors go both to the console and back to the caller.
 */
#include "engine/assets/assets.h"

#include "engine/assets/manifest.h"
#include "engine/base/console.h"
#include "engine/base/read_file.h"
#include "engine/core/world.h"

namespace engine {

namespace {
// name() returns a reference, so an empty reference needs a string that outlives the call.
const std::string kNoName;
}

const std::string& SpriteRef::name() const {
    return sprite_ ? sprite_->name : kNoName;
}
const std::string& ClipRef::name() const {
    return clip_ ? clip_->name : kNoName;
}

std::string Assets::loadManifest(const std::filesystem::path& path) {
    std::string why;
    const std::optional<std::string> text = readFile(path, file_limits::kManifest, why);
    if (!text) {
        clear();
        const std::string error = "asset manifest '" + path.string() + "': cannot read the file (" + why + ")";
        world_.console().error(error);
        return error;
    }
    return loadManifestText(*text, path.string());
}

std::string Assets::loadManifestText(std::string_view text, const std::string& fileName) {
    clear();
    Manifest m = parseManifest(text, fileName);
    if (!m.fatal.empty()) {
        world_.console().error(m.fatal);
        return m.fatal;
    }
    // Good entries are added before the errors are reported, so a non-empty result can still leave
    // a partly filled library.
    for (Sprite& s : m.sprites) addSprite(std::move(s));
    for (AudioClip& c : m.clips) addClip(std::move(c));
    std::string all;
    for (const std::string& e : m.errors) {
        world_.console().error(e);
        // Joined with line breaks and none at the ends: errors "a" and "b" return as two lines.
        all += (all.empty() ? "" : "\n") + e;
    }
    return all;
}

SpriteRef Assets::addSprite(Sprite sprite) {
    auto entry = std::make_shared<const Sprite>(std::move(sprite));
    // The key is read from the entry because `sprite` has already been moved from; an entry of the
    // same name is replaced.
    sprites_[entry->name] = entry;
    return SpriteRef(entry);
}

ClipRef Assets::addClip(AudioClip clip) {
    auto entry = std::make_shared<const AudioClip>(std::move(clip));
    clips_[entry->name] = entry;
    return ClipRef(entry);
}

void Assets::clear() {
    sprites_.clear();
    clips_.clear();
}

SpriteRef Assets::sprite(std::string_view name) const {
    auto it = sprites_.find(name);
    return it == sprites_.end() ? SpriteRef() : SpriteRef(it->second);
}

ClipRef Assets::clip(std::string_view name) const {
    auto it = clips_.find(name);
    return it == clips_.end() ? ClipRef() : ClipRef(it->second);
}

}  // namespace engine
