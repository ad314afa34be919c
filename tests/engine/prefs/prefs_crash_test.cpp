// A writer process is killed with SIGKILL at random moments; after every kill the store must open
// cleanly and hold every value whose setter had returned outside a frame, and every value set in a
// frame whose end had been reached.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <ctime>
#include <limits>
#include <random>

#include "engine/prefs/disk_writer.h"
#include "engine/prefs/prefs.h"
#include "tests/engine/prefs/prefs_test_support.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using test::QuietConsole;

/// Written by the writer to its pipe after a setter returned true (outside a frame) or a frame
/// ended (key: keyCount, for every key).
struct Committed {
    int32_t key;  // index into the writer's key order, keyCount for a frame; -1 when a write failed
    int32_t value;
};

// The writer sets these in order to the same row number n, so the file always holds a prefix of
// keys at n and the rest at n - 1. Mixed types and a text of varying length make every write a
// whole-file rewrite of a different size.
constexpr int keyCount = 6;
const char* const keys[keyCount] = {"a", "b", "c", "d", "volume", "name"};

std::string nameFor(int32_t n) {
    return std::to_string(n) + std::string(static_cast<size_t>(n % 37), '.');
}

/// The row number a key holds on disk, or -1 when its value has the wrong type.
int32_t rowOf(const Prefs& prefs, int key) {
    const auto found = prefs.values().find(keys[key]);
    if (found == prefs.values().end()) return 0;
    const Prefs::Value& value = found->second;
    if (key < 4) return std::holds_alternative<int32_t>(value) ? std::get<int32_t>(value) : -1;
    if (key == 4) return std::holds_alternative<float>(value) ? static_cast<int32_t>(std::get<float>(value)) : -1;
    return std::holds_alternative<std::string>(value) ? std::stoi(std::get<std::string>(value)) : -1;
}

bool setRow(Prefs& prefs, int32_t key, int32_t n) {
    if (key < 4) return prefs.setInt(keys[key], n);
    if (key == 4) return prefs.setFloat(keys[key], static_cast<float>(n) + 0.25f);
    return prefs.setString(keys[key], nameFor(n));
}

void report(int fd, Committed line) {
    if (::write(fd, &line, sizeof line) != sizeof line || line.key < 0) ::_exit(3);
}

/// Each row alternates: odd rows key by key outside a frame, even rows all in one frame (as
/// World::frame runs it).
[[noreturn]] void runWriter(const fs::path& file, int fd) {
    QuietConsole console;
    Prefs prefs(file, console);
    for (int32_t n = rowOf(prefs, keyCount - 1) + 1;; ++n) {
        if (n % 2 == 1) {
            for (int32_t key = 0; key < keyCount; ++key) report(fd, {setRow(prefs, key, n) ? key : -1, n});
            continue;
        }
        bool ok = true;
        {
            const Prefs::FrameScope frame(&prefs);
            for (int32_t key = 0; key < keyCount; ++key) ok = setRow(prefs, key, n) && ok;
            if (!prefs.pending()) ok = false;
        }
        report(fd, {ok && !prefs.pending() && test::errorLines(console).empty() ? keyCount : -1, n});
    }
}

using Clock = std::chrono::steady_clock;

/// What the writers reported: the highest committed value per key, over all rounds.
struct Reports {
    int32_t highest[keyCount] = {};
    int count = 0;
    int frames = 0;
    bool writerFailed = false;

    /// Reads until `count` reaches `enough`, the writer's end closes, or `deadline` passes; false
    /// only in the last case.
    bool read(int fd, Clock::time_point deadline, int enough = std::numeric_limits<int>::max()) {
        // Reports are far smaller than the pipe's atomic write size, so a read never splits one.
        Committed line{};
        while (count < enough) {
            const auto left = std::chrono::duration_cast<std::chrono::nanoseconds>(deadline - Clock::now()).count();
            if (left <= 0) return false;
            const timespec timeout{static_cast<time_t>(left / 1000000000), static_cast<long>(left % 1000000000)};
            pollfd p{fd, POLLIN, 0};
            const int ready = ::ppoll(&p, 1, &timeout, nullptr);
            if (ready <= 0) continue;
            const ssize_t n = ::read(fd, &line, sizeof line);
            if (n == 0) return true;
            if (n != sizeof line) continue;
            ++count;
            if (line.key < 0) {
                writerFailed = true;
            } else if (line.key == keyCount) {
                ++frames;
                for (int32_t& h : highest) h = std::max(h, line.value);
            } else {
                highest[line.key] = std::max(highest[line.key], line.value);
            }
        }
        return true;
    }
};

/// SIGKILL leaves the page cache intact, so syncs add nothing this test can see; a memory file
/// system keeps its run time independent of how busy the disk is.
fs::path scratchParent() {
    const fs::path memory = "/dev/shm";
    if (fs::is_directory(memory) && ::access(memory.c_str(), W_OK) == 0) return memory;
    return fs::temp_directory_path();
}

TEST(PrefsCrash, AWriterKilledAtAnyMomentNeverLosesACommittedValue) {
    test::TempDir dir(scratchParent());
    const fs::path file = dir / "prefs.json";
    // Each kill comes a random number of commits into the writer's run (none: during its start),
    // plus a random fraction of a commit's time.
    std::mt19937 random(20240611);
    std::uniform_int_distribution<int> commitsBeforeKill(0, 6);
    std::uniform_int_distribution<int> extraUs(0, 3000);
    Reports reports;
    constexpr int rounds = 200;

    for (int round = 0; round < rounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int fds[2];
        ASSERT_EQ(::pipe2(fds, O_CLOEXEC), 0);
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            ::close(fds[0]);
            runWriter(file, fds[1]);
        }
        ::close(fds[1]);
        const bool progressed =
            reports.read(fds[0], Clock::now() + std::chrono::seconds(20), reports.count + commitsBeforeKill(random));
        reports.read(fds[0], Clock::now() + std::chrono::microseconds(extraUs(random)));
        ::kill(pid, SIGKILL);
        reports.read(fds[0], Clock::time_point::max());
        ::close(fds[0]);
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(progressed) << "the writer made no progress";
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the writer stopped by itself";
        ASSERT_FALSE(reports.writerFailed) << "a setter failed";

        QuietConsole console;
        const Prefs prefs(file, console);
        ASSERT_EQ(test::errorLines(console), std::vector<std::string>{});
        int32_t rows[keyCount];
        for (int key = 0; key < keyCount; ++key) {
            rows[key] = rowOf(prefs, key);
            ASSERT_GE(rows[key], reports.highest[key]) << "key " << keys[key];
        }
        // One whole write or the next: a prefix of keys at the newest row, the rest one behind;
        // a frame's row is all or nothing, so a mixed file never has its newest keys at a frame row.
        for (int key = 1; key < keyCount; ++key) ASSERT_LE(rows[key], rows[key - 1]);
        ASSERT_LE(rows[0] - rows[keyCount - 1], 1);
        if (rows[0] != rows[keyCount - 1]) {
            ASSERT_EQ(rows[0] % 2, 1) << "a frame's writes were split";
        }
        if (rows[keyCount - 1] > 0) {
            ASSERT_EQ(prefs.getString("name"), nameFor(rows[keyCount - 1]));
        }

        const fs::path backup = dir / "prefs.json.bak";
        if (fs::exists(backup)) {
            const Prefs::Parsed parsed = Prefs::parse(test::readText(backup));
            ASSERT_EQ(parsed.error, "");
            ASSERT_TRUE(parsed.badEntries.empty());
        }
        for (const std::string& name : test::filesIn(dir.path()))
            ASSERT_TRUE(name == "prefs.json" || name == "prefs.json.bak") << "left " << name;
    }
    RecordProperty("commits", reports.count);
    RecordProperty("frames", reports.frames);
    EXPECT_GT(reports.frames, 0) << "no frame ended before a kill";
}

// The game's way: frames hand their changes to a disk writer and never wait. Killed at any moment,
// the store is whole, holds every frame that ended more than the writer's promise before the kill,
// and never goes back to an older frame than the last kill left.
struct FrameEnded {
    int32_t n;
    int64_t atNanos;  // steady clock, the same in both processes
};

int64_t nowNanos() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch()).count();
}

[[noreturn]] void runGameLikeWriter(const fs::path& file, int fd) {
    QuietConsole console;
    DiskWriter writer;
    Prefs prefs(file, console);
    prefs.writeThrough(&writer);
    for (int32_t n = prefs.getInt("n") + 1;; ++n) {
        {
            const Prefs::FrameScope frame(&prefs);
            prefs.setInt("n", n);
            prefs.setString("name", nameFor(n));
        }
        const FrameEnded ended{n, nowNanos()};
        if (::write(fd, &ended, sizeof ended) != sizeof ended) ::_exit(3);
        ::usleep(500);
    }
}

TEST(PrefsCrash, AGameKilledWhileItsWriterWritesKeepsAWholeStoreWithinThePromise) {
    test::TempDir dir(scratchParent());
    const fs::path file = dir / "prefs.json";
    const int64_t promise = std::chrono::duration_cast<std::chrono::nanoseconds>(DiskWriter::kPromise).count();
    std::mt19937 random(20270104);
    std::uniform_int_distribution<int> runMs(5, 900);
    int32_t lastOnDisk = 0;
    for (int round = 0; round < 12; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int fds[2];
        ASSERT_EQ(::pipe2(fds, O_CLOEXEC | O_NONBLOCK), 0);
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            ::close(fds[0]);
            const int flags = ::fcntl(fds[1], F_GETFL);
            ::fcntl(fds[1], F_SETFL, flags & ~O_NONBLOCK);
            runGameLikeWriter(file, fds[1]);
        }
        ::close(fds[1]);
        std::vector<FrameEnded> ended;
        const auto drain = [&] {
            FrameEnded e{};
            while (::read(fds[0], &e, sizeof e) == static_cast<ssize_t>(sizeof e)) ended.push_back(e);
        };
        const auto stopAt = Clock::now() + std::chrono::milliseconds(runMs(random));
        while (Clock::now() < stopAt) {
            drain();
            ::usleep(1000);
        }
        ::kill(pid, SIGKILL);
        const int64_t killedAt = nowNanos();
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        drain();
        ::close(fds[0]);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the writer stopped by itself";

        QuietConsole console;
        const Prefs prefs(file, console);
        ASSERT_EQ(test::errorLines(console), std::vector<std::string>{}) << "a torn or unusable file";
        const int32_t onDisk = prefs.getInt("n");
        if (onDisk > 0) {
            ASSERT_EQ(prefs.getString("name"), nameFor(onDisk)) << "one frame's changes, whole";
        }
        int32_t promised = 0;
        for (const FrameEnded& e : ended)
            if (e.atNanos + promise <= killedAt) promised = std::max(promised, e.n);
        ASSERT_GE(onDisk, promised) << "a frame older than the promise was lost";
        ASSERT_GE(onDisk, lastOnDisk) << "progress went back";
        if (!ended.empty()) {
            ASSERT_LE(onDisk, ended.back().n + 1) << "a frame that never ended";
        }
        lastOnDisk = onDisk;
    }
    EXPECT_GT(lastOnDisk, 0) << "nothing ever reached the disk";
}

}  // namespace
}  // namespace engine
