#pragma once
// Whole-file replacements written on a thread of their own, so that a frame never waits for the
// disk: the frame hands over a file's new content and goes on; the writer replaces the file
// crash-safe (staged, synced, renamed) a moment later.
//
// Coalescing: content handed over for a file that is not written yet replaces the waiting content
// (only the latest goes out), and the writer gathers for `gather` after the first hand-off of a
// burst before it writes, so a burst of changes (the start-up's preferences, consent and remote
// values) is one batch: per folder, one flush of the file system for every staged content, then
// the renames and one sync of the folder.
//
// Promise: content handed over is on disk, whole, within `gather` plus the time the disk takes for
// one batch; a crash at any moment leaves each file whole, old or new, and never older than the
// last batch that completed. Failures are kept for the main thread to report (takeFailures()).

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace engine {

class DiskWriter {
public:
    static constexpr std::chrono::milliseconds kDefaultGather{100};
    /// How soon content handed over is on disk with the default gathering, the disk answering
    /// within the rest (what the README promises, and the kill test holds the store to).
    static constexpr std::chrono::milliseconds kPromise{500};

    explicit DiskWriter(std::chrono::milliseconds gather = kDefaultGather);
    /// Writes everything handed over, then ends its thread.
    ~DiskWriter();
    DiskWriter(const DiskWriter&) = delete;
    DiskWriter& operator=(const DiskWriter&) = delete;

    /// Hands over the new whole content of `file`; `backup` as replaceFileAtomically takes it.
    /// Returns at once, from any thread.
    void replace(std::filesystem::path file, std::string content, std::filesystem::path backup = {});
    /// Waits until everything handed over before the call is on disk (or has failed).
    void flush();
    /// Why the writes of `file` failed since the last call, oldest first.
    std::vector<std::string> takeFailures(const std::filesystem::path& file);
    /// Batches written so far.
    uint64_t batches() const;

private:
    struct Job {
        std::string content;
        std::filesystem::path backup;
        uint64_t ticket = 0;
    };

    void run();
    /// Writes one batch on the writer thread; returns the highest ticket it covered.
    uint64_t write(std::map<std::filesystem::path, Job>& batch);

    const std::chrono::milliseconds gather_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable written_;
    std::map<std::filesystem::path, Job> waiting_;
    uint64_t handedOver_ = 0;   // tickets given out
    uint64_t done_ = 0;         // every ticket up to this one is written or failed
    uint64_t flushWanted_ = 0;  // the highest ticket a flush waits for
    uint64_t batches_ = 0;
    bool stopping_ = false;
    std::map<std::filesystem::path, std::vector<std::string>> failures_;
    std::thread thread_;  // last, so that it starts with everything above in place
};

}  // namespace engine
