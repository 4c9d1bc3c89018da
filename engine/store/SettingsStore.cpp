// The parts of the settings store every backend shares: the store the game uses,
// transactions, and the report of a write that failed.
#include "engine/store/SettingsStore.h"

#include "engine/base/Log.h"
#include "engine/store/MemorySettingsStore.h"

namespace eng {
namespace {

// Null until setCurrent() or the first current() fills it, and null again after
// setCurrent(nullptr); current() then makes an in-memory store, so its callers never meet a null.
std::unique_ptr<SettingsStore> g_current;

} // namespace

std::unique_ptr<SettingsStore> SettingsStore::createInMemory()
{
    return std::make_unique<MemorySettingsStore>();
}

std::unique_ptr<SettingsStore> SettingsStore::openFile(const std::string& path, std::string& whyNot)
{
    return openFile(path, {}, whyNot);
}

std::unique_ptr<SettingsStore> SettingsStore::openFile(const std::string& path)
{
    std::string whyNot;
    std::unique_ptr<SettingsStore> store = openFile(path, {}, whyNot);
    if (!store) logMessage(LogLevel::Error, "settings: cannot open a store at \"%s\": %s", path.c_str(), whyNot.c_str());
    return store;
}

SettingsStore::Transaction::Transaction(SettingsStore& store)
    : store_(store)
{
    store_.beginTransaction();
}

SettingsStore::Transaction::~Transaction()
{
    // Runs on every way out of the scope, an exception included: changes made before the throw are
    // committed, not rolled back.
    store_.commitTransaction();
}

void SettingsStore::setWriteFailureHandler(std::function<void(const std::string& reason)> handler)
{
    writeFailureHandler_ = std::move(handler);
}

void SettingsStore::setDamageHandler(std::function<void(const DamagedFile& file)> handler)
{
    damageHandler_ = std::move(handler);
    if (damageHandler_) {
        // Files set aside before a handler existed are replayed here, oldest first; a handler
        // installed later hears the whole list again.
        for (const DamagedFile& file : damagedFiles_) damageHandler_(file);
    }
}

void SettingsStore::reportDamagedFile(DamagedFile file)
{
    damagedFiles_.push_back(std::move(file));
    // The argument has been moved from, so the handler gets the stored entry.
    if (damageHandler_) damageHandler_(damagedFiles_.back());
}

void SettingsStore::reportWritesLanding()
{
    if (lastWriteFailure_.empty()) return;
    lastWriteFailure_.clear();
    logMessage(LogLevel::Warning, "settings: changes are saved again, the unsaved ones with them");
}

void SettingsStore::reportWriteFailure(const std::string& reason)
{
    // A disk that stays broken fails every change: say so once per new reason, not per change.
    if (reason == lastWriteFailure_) return;
    // Only the latest reason is kept: failures A, A, B, A log three lines. A landed write clears
    // it, so A would be logged again after a recovery.
    lastWriteFailure_ = reason;
    logMessage(LogLevel::Error, "settings: a change could not be saved: %s", reason.c_str());
    if (writeFailureReported_) return;
    // Set even when no handler is installed, and not reset by a recovery: a handler installed
    // after the first failure is not called.
    writeFailureReported_ = true;
    if (writeFailureHandler_) writeFailureHandler_(reason);
}

SettingsStore& SettingsStore::current()
{
    if (!g_current) g_current = createInMemory();
    return *g_current;
}

void SettingsStore::setCurrent(std::unique_ptr<SettingsStore> store)
{
    // References obtained from current() earlier, such as an open Transaction's, dangle once the
    // previous store is destroyed.
    g_current = std::move(store);
}

std::unique_ptr<SettingsStore> SettingsStore::takeCurrent()
{
    // Called for its side effect: it fills an empty slot, so the caller never receives null.
    current();
    std::unique_ptr<SettingsStore> taken = std::move(g_current);
    g_current = createInMemory();
    return taken;
}

} // namespace eng
