#pragma once
// The content of a lazy include's placeholder: its scene file, read and built the first time the
// placeholder is activated (see scene_loader.h for the entry).

#include <filesystem>
#include <string>

#include "engine/core/pending_content.h"

namespace engine {

class LazyInclude final : public PendingContent {
public:
    LazyInclude(std::filesystem::path scenesDir, std::string file)
        : scenesDir_(std::move(scenesDir)), file_(std::move(file)) {}

private:
    bool buildInto(GameObject& into) override;

    std::filesystem::path scenesDir_;
    std::string file_;  // relative to scenesDir_
};

}  // namespace engine
