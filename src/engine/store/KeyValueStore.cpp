/*
 * Keeps typed values in one SQLite table through four statements that are prepared at open and
 * reused by later calls. The getters and setters take the mutex, then pass a small lambda to
 * ReadValue or Write, which steps the statement and judges the result. When a step fails, the
 * error is logged and its code checked while the connection still holds it; a damaged file then
 * leads to Renew, which swaps in an empty database. A null db_ means closed, and reads and writes
 * then return at once.
 */
#include "engine/store/KeyValueStore.h"

#include <sqlite3.h>

#include <limits>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Mutex.h"

namespace engine {

// Resets and unbinds a prepared statement when a call is over, so it can be reused.
class KeyValueStore::Statement {
  public:
    explicit Statement(sqlite3_stmt* stmt) : stmt_(stmt) {}
    // The store still owns the statement; this only rewinds it. Without the reset, a SELECT left
    // on its row would keep a read transaction open and the next bind would be refused.
    ~Statement() {
        sqlite3_reset(stmt_);
        sqlite3_clear_bindings(stmt_);
    }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // The length is passed because a string_view need not end in a zero byte, and SQLITE_TRANSIENT
    // makes SQLite copy the bytes.
    bool BindKey(std::string_view key) {
        return sqlite3_bind_text(stmt_, 1, key.data(), static_cast<int>(key.size()),
                                 SQLITE_TRANSIENT) == SQLITE_OK;
    }
    int Step() { return sqlite3_step(stmt_); }
    sqlite3_stmt* get() const { return stmt_; }

  private:
    sqlite3_stmt* stmt_;
};

KeyValueStore::KeyValueStore(const std::filesystem::path& file) : file_(file) {
    if (!Open()) {
        Fail("open");
        // Must be read before Close, since Damaged answers false once db_ is null.
        bool damaged = Damaged();
        Close();
        if (damaged) Renew();
    }
}

KeyValueStore::~KeyValueStore() {
    Close();
}

// Statements go first, because sqlite3_close refuses a connection that still has live ones.
// Nulling the fields makes a second call harmless, as when Renew closes again after the
// constructor did.
void KeyValueStore::Close() {
    for (sqlite3_stmt* s : {upsert_, select_, delete_, deleteAll_})
        sqlite3_finalize(s);
    upsert_ = select_ = delete_ = deleteAll_ = nullptr;
    sqlite3_close(db_);
    db_ = nullptr;
}

KeyValueStore& KeyValueStore::Default() {
    static Mutex mutex;
    static std::unique_ptr<KeyValueStore> store;
    MutexLock lock(mutex);
    auto file = Application::PersistentDataPath() / kFileName;
    if (!store || store->File() != file) {
        // The old connection is closed before the new file is opened. References returned earlier
        // end here.
        store.reset();
        store = std::make_unique<KeyValueStore>(file);
    }
    return *store;
}

// False can leave a half-open connection behind, so the caller must log first and then Close. The
// value column has no declared type, so SQLite keeps each value in the class it was bound with,
// which the type check in ReadValue depends on.
bool KeyValueStore::Open() {
    std::error_code ec;
    if (file_.has_parent_path()) std::filesystem::create_directories(file_.parent_path(), ec);
    if (sqlite3_open_v2(file_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK) {
        return false;
    }
    // WAL with full sync: every committed set reaches the disk before the call returns.
    if (!Exec("PRAGMA journal_mode=WAL") || !Exec("PRAGMA synchronous=FULL") ||
        !Exec("PRAGMA busy_timeout=5000") ||
        !Exec(
            "CREATE TABLE IF NOT EXISTS kv (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID")) {
        return false;
    }
    upsert_ = Prepare(
        "INSERT INTO kv (key, value) VALUES (?1, ?2) "
        "ON CONFLICT (key) DO UPDATE SET value = excluded.value");
    select_ = Prepare("SELECT value FROM kv WHERE key = ?1");
    delete_ = Prepare("DELETE FROM kv WHERE key = ?1");
    deleteAll_ = Prepare("DELETE FROM kv");
    // Prepare gives null on failure, so one bad statement fails the whole open.
    return upsert_ && select_ && delete_ && deleteAll_;
}

bool KeyValueStore::Exec(const char* sql) {
    return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

sqlite3_stmt* KeyValueStore::Prepare(const char* sql) {
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr);
    return stmt;
}

void KeyValueStore::Fail(std::string_view what) {
    Log::Error("KeyValueStore {0} failed on {1}: {2}", what, file_.string(),
               db_ ? sqlite3_errmsg(db_) : "out of memory");
}

// Looks at the connection's most recent error code, so call it before anything else uses the
// connection.
bool KeyValueStore::Damaged() const {
    int code = db_ ? sqlite3_errcode(db_) : SQLITE_OK;
    return code == SQLITE_CORRUPT || code == SQLITE_NOTADB;
}

void KeyValueStore::Renew() {
    Close();
    std::error_code ec;
    // For kvstore.sqlite3 this gives kvstore.sqlite3.corrupt and kvstore.sqlite3.corrupt-wal, so
    // the log still matches its database by name. The -shm file is only an index that SQLite can
    // rebuild, so it is removed.
    const std::string aside = file_.string() + ".corrupt";
    std::filesystem::rename(file_, aside, ec);
    std::filesystem::rename(file_.string() + "-wal", aside + "-wal", ec);
    std::filesystem::remove(file_.string() + "-shm", ec);
    Log::Error("KeyValueStore: {0} is damaged; it is kept as {1} and the store starts empty",
               file_.string(), aside);
    // Tried once only; if this fails too, db_ stays null and later calls give up early.
    if (!Open()) {
        Fail("open");
        Close();
    }
}

// Success means the statement ran to its end, so deleting a key that isn't there also returns
// true. After a Renew the write is not repeated, and the caller gets false.
template <class Bind>
bool KeyValueStore::Write(sqlite3_stmt* stmt, Bind bind) {
    if (!db_) return false;
    bool damaged = false;
    {
        Statement s(stmt);
        if (bind(s) && s.Step() == SQLITE_DONE) return true;
        Fail("write");
        damaged = Damaged();
    }
    // Waits until the block above has ended, because Renew finalizes the statement that the
    // Statement destructor still has to reset.
    if (damaged) Renew();
    return false;
}

template <class Read>
bool KeyValueStore::ReadValue(std::string_view key, int type, Read read) {
    if (!db_) return false;
    bool damaged = false;
    {
        Statement s(select_);
        // A failed bind counts as an error, so it is logged below and not mistaken for a missing
        // key.
        int rc = s.BindKey(key) ? s.Step() : SQLITE_ERROR;
        int stored = rc == SQLITE_ROW ? sqlite3_column_type(s.get(), 0) : SQLITE_NULL;
        // SQLite keeps a NaN as NULL; only a float can have been stored that way.
        if (rc == SQLITE_ROW &&
            (stored == type || (type == SQLITE_FLOAT && stored == SQLITE_NULL))) {
            // Runs before the reset, while the column data is still valid.
            read(s.get());
            return true;
        }
        // A missing key or another type is an ordinary miss and is not logged: after SetInt,
        // GetFloat on that key ends here with its fallback.
        if (rc == SQLITE_ROW || rc == SQLITE_DONE) return false;
        Fail("read");
        damaged = Damaged();
    }
    if (damaged) Renew();
    return false;
}

bool KeyValueStore::SetInt(std::string_view key, int32_t value) {
    MutexLock lock(mutex_);
    return Write(upsert_, [&](Statement& s) {
        return s.BindKey(key) && sqlite3_bind_int(s.get(), 2, value) == SQLITE_OK;
    });
}

int32_t KeyValueStore::GetInt(std::string_view key, int32_t fallback) {
    MutexLock lock(mutex_);
    int32_t value = fallback;
    ReadValue(key, SQLITE_INTEGER, [&](sqlite3_stmt* st) { value = sqlite3_column_int(st, 0); });
    return value;
}

bool KeyValueStore::SetFloat(std::string_view key, float value) {
    MutexLock lock(mutex_);
    return Write(upsert_, [&](Statement& s) {
        return s.BindKey(key) && sqlite3_bind_double(s.get(), 2, value) == SQLITE_OK;
    });
}

float KeyValueStore::GetFloat(std::string_view key, float fallback) {
    MutexLock lock(mutex_);
    float value = fallback;
    ReadValue(key, SQLITE_FLOAT, [&](sqlite3_stmt* st) {
        value = sqlite3_column_type(st, 0) == SQLITE_NULL
                    ? std::numeric_limits<float>::quiet_NaN()
                    : static_cast<float>(sqlite3_column_double(st, 0));
    });
    return value;
}

bool KeyValueStore::SetString(std::string_view key, std::string_view value) {
    MutexLock lock(mutex_);
    return Write(upsert_, [&](Statement& s) {
        return s.BindKey(key) &&
               sqlite3_bind_text(s.get(), 2, value.data(), static_cast<int>(value.size()),
                                 SQLITE_TRANSIENT) == SQLITE_OK;
    });
}

std::string KeyValueStore::GetString(std::string_view key, std::string_view fallback) {
    MutexLock lock(mutex_);
    std::string value(fallback);
    ReadValue(key, SQLITE_TEXT, [&](sqlite3_stmt* st) {
        // The text is fetched before its byte count, so that the count belongs to the UTF-8 form.
        auto text = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        value.assign(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(st, 0)));
    });
    return value;
}

bool KeyValueStore::HasKey(std::string_view key) {
    MutexLock lock(mutex_);
    if (!db_) return false;
    Statement s(select_);
    // Only the row matters, so a value of any type counts, even a NaN kept as NULL.
    return s.BindKey(key) && s.Step() == SQLITE_ROW;
}

bool KeyValueStore::DeleteKey(std::string_view key) {
    MutexLock lock(mutex_);
    return Write(delete_, [&](Statement& s) { return s.BindKey(key); });
}

bool KeyValueStore::DeleteAll() {
    MutexLock lock(mutex_);
    return Write(deleteAll_, [](Statement&) { return true; });
}

}  // namespace engine
