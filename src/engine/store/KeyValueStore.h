#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Mutex.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// The per-install key-value store: int, float and string values by key in one SQLite file.
// A set is committed and synced before it returns, so a killed process keeps it.
// A key holds one value of one type; reading it as another type gives the fallback.
// Failures are logged; setters then return false and getters the fallback. A file that SQLite
// finds damaged, when opening or in a read or write, is set aside and the store starts empty.
class KeyValueStore {
  public:
    static constexpr const char* kFileName = "kvstore.sqlite3";

    explicit KeyValueStore(const std::filesystem::path& file);
    ~KeyValueStore();
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    // The store in the app's persistent data folder; reopened when that folder changes.
    static KeyValueStore& Default();

    bool IsOpen() const { return db_ != nullptr; }
    const std::filesystem::path& File() const { return file_; }

    bool SetInt(std::string_view key, int32_t value);
    int32_t GetInt(std::string_view key, int32_t fallback = 0);
    bool SetFloat(std::string_view key, float value);
    float GetFloat(std::string_view key, float fallback = 0.0f);
    bool SetString(std::string_view key, std::string_view value);
    std::string GetString(std::string_view key, std::string_view fallback = {});
    bool HasKey(std::string_view key);
    bool DeleteKey(std::string_view key);
    bool DeleteAll();

  private:
    class Statement;

    bool Open() REQUIRES(mutex_);
    void Close() REQUIRES(mutex_);
    bool Exec(const char* sql);
    sqlite3_stmt* Prepare(const char* sql);
    void Fail(std::string_view what);
    // Whether the last failure was SQLite finding the file damaged.
    bool Damaged() const;
    // Sets a damaged file aside as "<file>.corrupt" and starts an empty store, so damage costs
    // the values in the file, not every later write.
    void Renew() REQUIRES(mutex_);
    template <class Bind>
    bool Write(sqlite3_stmt* stmt, Bind bind) REQUIRES(mutex_);
    template <class Read>
    bool ReadValue(std::string_view key, int type, Read read) REQUIRES(mutex_);

    std::filesystem::path file_;
    Mutex mutex_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ GUARDED_BY(mutex_) = nullptr;
    sqlite3_stmt* select_ GUARDED_BY(mutex_) = nullptr;
    sqlite3_stmt* delete_ GUARDED_BY(mutex_) = nullptr;
    sqlite3_stmt* deleteAll_ GUARDED_BY(mutex_) = nullptr;
};

}  // namespace engine
