#pragma once
// Limits of the files the simulated services keep in the data folder and of the event-log viewer,
// in one place.

#include <cstddef>

namespace snipwell::data_limits {

/// consent.json, remote_config.json.
inline constexpr std::size_t kStateFile = 8u << 20;
/// analytics_pending.jsonl as a whole, and one of its lines (an event of at most 25 short
/// parameters is well under a kilobyte).
inline constexpr std::size_t kPendingFile = 16u << 20;
inline constexpr std::size_t kPendingLine = 64u << 10;
/// Arrays and objects nested inside each other in a state file or one line of a log.
inline constexpr int kJsonDepth = 64;
/// One line of events.jsonl as the viewer reads it, and the keys of one record at any depth.
inline constexpr std::size_t kEventLine = 1u << 20;
inline constexpr std::size_t kEventKeys = 1000;

}  // namespace snipwell::data_limits
