// What the profile's disk writes cost the frames of a real game: 60 s of headless autoplay
// on each level, booted like the player on a SQLite profile in a temporary folder, with the
// store wrapped in a stopwatch. Reports, per level, the longest time one frame spent in the
// store (sets, flushes, checkpoints and the commits of transactions), the total, the calls
// and the spins played; each level runs five times and the median is the figure to read. fsyncs per spin come from running this (or the player) under
// `strace -f -c -e trace=fdatasync,fsync`.
#include "AutoPlay.h"
#include "GameSession.h"
#include "data/SettingsKeys.h"

#include "engine/base/Log.h"
#include "engine/store/SettingsStore.h"

#include <benchmark/benchmark.h>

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
        // The booted game's values are all on disk already, so a second connection on the
        // same file answers exactly as the first did. Closing the first one folds the log in
        // and deletes it; one untimed write makes it again, which the game itself never
        // has to do mid-run.
        std::unique_ptr<eng::SettingsStore> inner = eng::SettingsStore::openFile(profile);
        auto timed = std::make_unique<TimedStore>(std::move(inner));
        TimedStore* store = timed.get();
        eng::SettingsStore::setCurrent(std::move(timed));
        store->setFloat(SettingsKeys::kCoin, store->getFloat(SettingsKeys::kCoin, 0.0f));
        store->takeFrameSeconds();

        AutoPlay autoPlay;
        double longest = 0.0, total = 0.0;
        for (int frame = 0; frame < 60 * 60 && session->frame(); ++frame) {
            autoPlay.update(*session);
            const double spent = store->takeFrameSeconds();
            longest = std::max(longest, spent);
            total += spent;
        }
        const double spins = static_cast<double>(session->spins().spins().size());
        state.counters["longest_frame_ms"] = longest * 1e3;
        state.counters["store_ms"] = total * 1e3;
        state.counters["store_calls"] = static_cast<double>(store->calls());
        state.counters["spins"] = spins;
        session.reset();
        std::filesystem::remove_all(folder + "/");
        std::filesystem::create_directory(folder);
    }
    std::filesystem::remove_all(folder);
}

} // namespace

// Five runs per level, reported as mean, median and spread: on a shared machine one run's
// longest frame can be a moment the process was not scheduled at all.
BENCHMARK(BM_AutoplayStoreWrites)
    ->DenseRange(1, 5)
    ->Iterations(1)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);
