#pragma once
// What one scene load may ask for. A file beyond any of these fails to load with one message
// instead of exhausting the stack or memory; the README's "Limits" section lists them.

#include <cstddef>

#include "engine/base/read_file.h"

namespace engine::scene_limits {

/// One scene file, included files and the build order each: regular files of at most this size.
inline constexpr std::size_t kFileBytes = file_limits::kScene;
/// Arrays and objects nested inside each other in one file.
inline constexpr int kJsonDepth = 256;
/// Objects inside objects, through children, templates and included files alike.
inline constexpr int kObjectDepth = 100;
/// Template uses stacked on one object (a template built on a template ...).
inline constexpr int kTemplateChain = 16;
/// Files included (or imported) inside included files.
inline constexpr int kIncludeDepth = 16;
/// Copies one "repeat" makes.
inline constexpr std::size_t kRepeatCount = 100000;
/// Objects one load builds, repeats multiplied out; counted before anything is built.
inline constexpr std::size_t kObjects = 200000;
/// One object name (and one tag), in bytes.
inline constexpr std::size_t kNameBytes = 256;
/// All object names of one load together, in bytes.
inline constexpr std::size_t kNameBytesTotal = 8u << 20;
/// Texts, arrays and paths read into the fields of one load's components, in bytes.
inline constexpr std::size_t kFieldBytesTotal = 64u << 20;
/// Scenes in the build order.
inline constexpr std::size_t kBuildOrderScenes = 1000;

}  // namespace engine::scene_limits
