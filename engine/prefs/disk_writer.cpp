#include "engine/prefs/disk_writer.h"

#include <algorithm>
#include <exception>
#include <utility>

#include <unistd.h>

#include "engine/prefs/atomic_file.h"

namespace engine {

namespace fs = std::filesystem;

DiskWriter::DiskWriter(std::chrono::milliseconds gather) : gather_(gather), thread_([this] { run(); }) {}

DiskWriter::~DiskWriter() {
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

void DiskWriter::replace(fs::path file, std::string content, fs::path backup) {
    {
        const std::lock_guard lock(mutex_);
        Job& job = waiting_[std::move(file)];
        job.content = std::move(content);
        job.backup = std::move(backup);
        job.ticket = ++handedOver_;
    }
    wake_.notify_all();
}

void DiskWriter::flush() {
    std::unique_lock lock(mutex_);
    const uint64_t ticket = handedOver_;
    if (done_ >= ticket) return;
    flushWanted_ = std::max(flushWanted_, ticket);  // no gathering while someone waits
    wake_.notify_all();
    written_.wait(lock, [&] { return done_ >= ticket; });
}

std::vector<std::string> DiskWriter::takeFailures(const fs::path& file) {
    const std::lock_guard lock(mutex_);
    const auto found = failures_.find(file);
    if (found == failures_.end()) return {};
    std::vector<std::string> out = std::move(found->second);
    failures_.erase(found);
    return out;
}

uint64_t DiskWriter::batches() const {
    const std::lock_guard lock(mutex_);
    return batches_;
}

void DiskWriter::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [&] { return stopping_ || !waiting_.empty(); });
        if (waiting_.empty()) return;  // ending, with nothing left
        // The rest of the burst joins this batch, unless someone waits for it or the writer ends.
        wake_.wait_for(lock, gather_, [&] { return stopping_ || flushWanted_ > done_; });
        std::map<fs::path, Job> batch = std::exchange(waiting_, {});
        lock.unlock();
        const uint64_t covered = write(batch);
        lock.lock();
        ++batches_;
        // Everything handed over before the batch was taken is in it, or was replaced by what is.
        done_ = covered;
        written_.notify_all();
    }
}

uint64_t DiskWriter::write(std::map<fs::path, Job>& batch) {
    uint64_t covered = 0;
    std::map<fs::path, std::vector<std::pair<const fs::path*, const Job*>>> folders;
    for (const auto& [file, job] : batch) {
        covered = std::max(covered, job.ticket);
        folders[file.parent_path().empty() ? fs::path(".") : file.parent_path()].emplace_back(&file, &job);
    }
    std::vector<std::pair<fs::path, std::string>> failed;
    const auto attempt = [&](const fs::path& file, auto step) {
        std::string error;
        bool ok = false;
        try {
            ok = step(error);
        } catch (const std::exception& e) {
            error = e.what();
        }
        if (!ok) failed.emplace_back(file, error);
        return ok;
    };
    // Per folder: every content staged, one flush of the disk for all of them, then the renames
    // and one sync of the folder: two syncs a batch, however many files it holds.
    for (const auto& [folder, files] : folders) {
        std::vector<std::pair<const fs::path*, const Job*>> staged;
        for (const auto& entry : files)
            if (attempt(*entry.first, [&](std::string& error) {
                    return stageReplacement(*entry.first, entry.second->content, error, ContentSync::ByCaller);
                }))
                staged.push_back(entry);
        if (staged.empty()) continue;
        std::string error;
        if (!syncFileSystem(folder, error)) {
            // Not renamed: each file keeps its old whole content.
            for (const auto& entry : staged) {
                ::unlink(stagingPathFor(*entry.first).c_str());
                failed.emplace_back(*entry.first, error);
            }
            continue;
        }
        std::vector<const fs::path*> committed;
        for (const auto& entry : staged) {
            const fs::path* file = entry.first;
            const Job* job = entry.second;
            if (attempt(*file, [&](std::string& e) { return commitReplacement(*file, job->backup, e); }))
                committed.push_back(file);
        }
        if (!committed.empty() && !syncDirectory(folder, error))
            for (const fs::path* file : committed) failed.emplace_back(*file, error);
    }
    if (!failed.empty()) {
        const std::lock_guard lock(mutex_);
        for (auto& [file, why] : failed) failures_[file].push_back(std::move(why));
    }
    return covered;
}

}  // namespace engine
