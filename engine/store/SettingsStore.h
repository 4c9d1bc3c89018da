// The key-value settings store that holds the player's profile. Typed get with a
// default, set, flush. Backends: SQLite on disk (every set is committed before it
// returns, so a killed process loses nothing) and a plain in-memory map (simulators,
// tests that need no file).
#pragma once

#include <memory>
#include <string>

namespace eng {

class SettingsStore {
public:
    virtual ~SettingsStore() = default;

    virtual int getInt(const std::string& key, int fallback = 0) const = 0;
    virtual float getFloat(const std::string& key, float fallback = 0.0f) const = 0;
    virtual double getDouble(const std::string& key, double fallback = 0.0) const = 0;
    virtual bool getBool(const std::string& key, bool fallback = false) const = 0;
    virtual std::string getString(const std::string& key, const std::string& fallback = "") const = 0;
    /// True when the key holds a value of any type.
    virtual bool has(const std::string& key) const = 0;

    virtual void setInt(const std::string& key, int value) = 0;
    virtual void setFloat(const std::string& key, float value) = 0;
    virtual void setDouble(const std::string& key, double value) = 0;
    virtual void setBool(const std::string& key, bool value) = 0;
    virtual void setString(const std::string& key, const std::string& value) = 0;
    /// Makes everything set so far durable (a no-op where sets already are).
    virtual void flush() = 0;

    /// The store the game uses. An in-memory store is created when the host installed none.
    static SettingsStore& current();
    /// Installs the store the game uses from now on; the previous one is destroyed.
    static void setCurrent(std::unique_ptr<SettingsStore> store);

    /// Opens (or creates) the SQLite store at `path`. A file that is not a valid store is
    /// moved aside with a timestamp and replaced by a fresh one. Null only when the folder
    /// cannot hold a database at all.
    static std::unique_ptr<SettingsStore> openFile(const std::string& path);
    /// A fresh store that lives in memory only.
    static std::unique_ptr<SettingsStore> createInMemory();
};

} // namespace eng
