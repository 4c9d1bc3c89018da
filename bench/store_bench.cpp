// What the profile's disk writes cost the frames of a real game: 200,000 frames (55 minutes
// of game time) of headless autoplay on each level, booted like the player on a SQLite
// profile in a temporary folder. The player's own store, on the player's own connection, is
// wrapped in a stopwatch once the game is up, so every commit and checkpoint the game's frames
// pay is timed where it happens. Reports, per level, the longest time one frame spent in the
// store, the frames that spent more than 4 ms (and more than 1 ms) there, the total, the calls
// and the spins played. fsyncs per spin come from running this (or the player) under
// `strace -f -c -e trace=fdatasync,fsync`.
//
// Beside it, what opening a grown profile costs (the lock, the inspection with SQLite's quick
// check, the set-up and the load), on a profile closed cleanly and on one a killed game left
// with a long log, and the quick check alone on each.
#include "AutoPlay.h"
#include "GameSession.h"

#include "engine/base/Log.h"
#include "engine/store/SettingsStore.h"

#include <benchmark/benchmark.h>

#include <sqlite3.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

namespace {

using Stopwatch = std::chrono::steady_clock;

// Forwards every call to the real store and adds up the time spent in those that write.
class TimedStore final : public eng::SettingsStore {
public:
    explicit TimedStore(std::unique_ptr<eng::SettingsStore> inner)
        : inner_(std::move(inner))
    {
    }

    double takeFrameSeconds()
    {
        const double seconds = frameSeconds_;
        frameSeconds_ = 0.0;
        return seconds;
    }
    long calls() const { return calls_; }

    // The gets and sets by a SettingKey reach the ones below by the key's text.
    using eng::SettingsStore::getDouble;
    using eng::SettingsStore::getFloat;
    using eng::SettingsStore::getInt;
    using eng::SettingsStore::setDouble;
    using eng::SettingsStore::setFloat;
    using eng::SettingsStore::setInt;

    int getInt(const std::string& key, int fallback) const override { return inner_->getInt(key, fallback); }
    float getFloat(const std::string& key, float fallback) const override { return inner_->getFloat(key, fallback); }
    double getDouble(const std::string& key, double fallback) const override { return inner_->getDouble(key, fallback); }
    bool getBool(const std::string& key, bool fallback) const override { return inner_->getBool(key, fallback); }
    std::string getString(const std::string& key, const std::string& fallback) const override
    {
        return inner_->getString(key, fallback);
    }
    bool has(const std::string& key) const override { return inner_->has(key); }

    void setInt(const std::string& key, int value) override { timed([&] { inner_->setInt(key, value); }); }
    void setFloat(const std::string& key, float value) override { timed([&] { inner_->setFloat(key, value); }); }
    void setDouble(const std::string& key, double value) override { timed([&] { inner_->setDouble(key, value); }); }
    void setBool(const std::string& key, bool value) override { timed([&] { inner_->setBool(key, value); }); }
    void setString(const std::string& key, const std::string& value) override
    {
        timed([&] { inner_->setString(key, value); });
    }
    void flush() override { timed([&] { inner_->flush(); }); }
    void checkpoint() override { timed([&] { inner_->checkpoint(); }); }
    bool hasUnsavedChanges() const override { return inner_->hasUnsavedChanges(); }

    long long appendRecord(const std::string& kind, const std::string& body) override
    {
        long long id = 0;
        timed([&] { id = inner_->appendRecord(kind, body); });
        return id;
    }
    bool updateRecord(long long id, const std::string& body, bool settled) override
    {
        bool found = false;
        timed([&] { found = inner_->updateRecord(id, body, settled); });
        return found;
    }
    std::vector<eng::StoredRecord> openRecords() const override { return inner_->openRecords(); }
    std::vector<eng::StoredRecord> latestRecords(const std::string& kind, int limit) const override
    {
        return inner_->latestRecords(kind, limit);
    }
    void trimRecords(const std::string& kind, int keep) override { timed([&] { inner_->trimRecords(kind, keep); }); }

protected:
    void beginTransaction() override { open_.push_back(std::make_unique<Transaction>(*inner_)); }
    void commitTransaction() override { timed([&] { open_.pop_back(); }); }

private:
    template <class Call>
    void timed(Call call)
    {
        const Stopwatch::time_point start = Stopwatch::now();
        call();
        frameSeconds_ += std::chrono::duration<double>(Stopwatch::now() - start).count();
        ++calls_;
    }

    std::unique_ptr<eng::SettingsStore> inner_;
    std::vector<std::unique_ptr<Transaction>> open_;
    double frameSeconds_ = 0.0;
    long calls_ = 0;
};

// Frames each level plays: enough for the log to pass the checkpoint threshold several times on
// every level (40,000 do not reach it on levels 1 and 5).
constexpr int kFrames = 200000;

void BM_AutoplayStoreWrites(benchmark::State& state)
{
    eng::setLogLevel(eng::LogLevel::Warning);
    std::string folder = (std::filesystem::temp_directory_path() / "store-bench-XXXXXX").string();
    if (!::mkdtemp(folder.data())) {
        state.SkipWithError("no temporary folder");
        return;
    }
    const std::string profile = folder + "/profile.db";
    for (auto _ : state) {
        SessionSettings settings;
        settings.assetDir = SLOTS_ASSET_DIR;
        settings.profilePath = profile;
        settings.seed = 7;
        settings.startLevel = static_cast<int>(state.range(0));
        settings.echoLevel = eng::LogLevel::Error;
        std::string error;
        std::unique_ptr<GameSession> session = GameSession::start(std::move(settings), error);
        if (!session) {
            state.SkipWithError(error.c_str());
            break;
        }
        // The game's own store goes into the stopwatch: same connection, same log.
        auto timed = std::make_unique<TimedStore>(eng::SettingsStore::takeCurrent());
        TimedStore* store = timed.get();
        eng::SettingsStore::setCurrent(std::move(timed));

        AutoPlay autoPlay;
        double longest = 0.0, total = 0.0;
        int frames = 0, over4ms = 0, over1ms = 0;
        for (; frames < kFrames && session->frame(); ++frames) {
            autoPlay.update(*session);
            const double spent = store->takeFrameSeconds();
            longest = std::max(longest, spent);
            total += spent;
            over4ms += spent > 4e-3 ? 1 : 0;
            over1ms += spent > 1e-3 ? 1 : 0;
        }
        state.counters["frames"] = frames;
        state.counters["longest_frame_ms"] = longest * 1e3;
        state.counters["frames_over_4ms"] = over4ms;
        state.counters["frames_over_1ms"] = over1ms;
        state.counters["store_ms"] = total * 1e3;
        state.counters["store_calls"] = static_cast<double>(store->calls());
        state.counters["spins"] = static_cast<double>(session->spins().spins().size());
        session.reset();
        std::filesystem::remove_all(folder + "/");
        std::filesystem::create_directory(folder);
    }
    std::filesystem::remove_all(folder);
}

// A profile the size the game's grows to (its journal keeps the newest 50 spins and a few
// feature records), in a folder of its own; with `logPages`, a copy of it as a game killed
// with that much log beside the file leaves it.
class GrownProfile {
public:
    explicit GrownProfile(int logPages)
    {
        folder_ = (std::filesystem::temp_directory_path() / "store-bench-XXXXXX").string();
        if (!::mkdtemp(folder_.data())) folder_.clear();
        const std::string grown = folder_ + "/grown.db";
        auto store = eng::SettingsStore::openFile(grown);
        if (!store) return;
        for (int key = 0; key < 26; ++key) store->setFloat("key" + std::to_string(key), static_cast<float>(key));
        for (int spin = 0; spin < 50; ++spin) store->appendRecord("spin", std::string(300, 's'));
        for (int feature = 0; feature < 25; ++feature) store->appendRecord("feature", std::string(80, 'f'));
        for (int page = 0; page < logPages; ++page)
            store->setString("filler", std::string(3000, static_cast<char>('a' + page % 26)));
        path_ = folder_ + "/profile.db";
        if (logPages == 0) return;
        for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::copy_file(grown + suffix, path_ + suffix);
    }
    ~GrownProfile() { std::filesystem::remove_all(folder_); }
    /// The profile to open (closed cleanly, or as the killed game left it).
    std::string path()
    {
        if (std::filesystem::exists(path_)) return path_;
        std::filesystem::copy_file(folder_ + "/grown.db", path_);
        return path_;
    }
    /// Puts the killed game's copy back as it was (an open folds its log in).
    void restore()
    {
        for (const char* suffix : {"", "-wal", "-shm"}) {
            std::error_code ignored;
            std::filesystem::remove(path_ + suffix, ignored);
            if (std::filesystem::exists(backup(suffix))) std::filesystem::copy_file(backup(suffix), path_ + suffix);
        }
    }
    void keepBackup()
    {
        for (const char* suffix : {"", "-wal", "-shm"}) {
            if (std::filesystem::exists(path_ + suffix)) std::filesystem::copy_file(path_ + suffix, backup(suffix));
        }
    }

private:
    std::string backup(const char* suffix) const { return folder_ + "/backup.db" + suffix; }

    std::string folder_;
    std::string path_;
};

constexpr int kKilledLogPages = 900;

void BM_OpenGrownProfile(benchmark::State& state)
{
    eng::setLogLevel(eng::LogLevel::Warning);
    GrownProfile profile(static_cast<int>(state.range(0)));
    const std::string path = profile.path();
    profile.keepBackup();
    auto kilobytes = [](const std::string& file) {
        return std::filesystem::exists(file) ? static_cast<double>(std::filesystem::file_size(file)) / 1024.0 : 0.0;
    };
    state.counters["file_kb"] = kilobytes(path);
    state.counters["log_kb"] = kilobytes(path + "-wal");
    for (auto _ : state) {
        state.PauseTiming();
        profile.restore();
        state.ResumeTiming();
        std::unique_ptr<eng::SettingsStore> store = eng::SettingsStore::openFile(path);
        if (!store) state.SkipWithError("the profile did not open");
        state.PauseTiming();
        store.reset();
        state.ResumeTiming();
    }
}

void BM_QuickCheckGrownProfile(benchmark::State& state)
{
    GrownProfile profile(static_cast<int>(state.range(0)));
    sqlite3* db = nullptr;
    sqlite3_open_v2(profile.path().c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
    sqlite3_exec(db, "PRAGMA locking_mode=EXCLUSIVE;", nullptr, nullptr, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    for (auto _ : state) {
        if (sqlite3_exec(db, "PRAGMA quick_check(1);", nullptr, nullptr, nullptr) != SQLITE_OK) state.SkipWithError("no check");
    }
    sqlite3_close(db);
}

} // namespace

// One run per level (under a second each: these frames draw nothing); --benchmark_repetitions=N
// for more. On a shared machine one frame's figure can be a moment the process was not
// scheduled at all, so read the longest frame beside the count of slow ones.
BENCHMARK(BM_AutoplayStoreWrites)->DenseRange(1, 5)->Iterations(1)->Unit(benchmark::kMillisecond);
// 0: closed cleanly; kKilledLogPages: killed with that much log.
BENCHMARK(BM_OpenGrownProfile)->Arg(0)->Arg(kKilledLogPages)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_QuickCheckGrownProfile)->Arg(0)->Arg(kKilledLogPages)->Unit(benchmark::kMicrosecond);
