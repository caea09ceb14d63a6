/*
 * These tests check a key-value store kept in a file: typed reads with fallbacks, keys taken byte
 * for byte, and values that outlive the object and even the process. Most open the store on a path
 * inside a temporary folder, and the persistence tests close it or kill its process before opening
 * the same file again. The last two cover a file that is not a store and the shared default store,
 * which moves with the application's data folder.
 */
#include "engine/store/KeyValueStore.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <fstream>
#include <limits>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "support/TempFolder.h"

namespace {

using engine::KeyValueStore;

class KeyValueStoreTest : public ::testing::Test {
  protected:
    support::TempFolder dir;
    // Built from dir, so it must be declared after it. Nothing creates the file here; opening a
    // store on the path does.
    std::filesystem::path file = dir / "kvstore.sqlite3";
};

TEST_F(KeyValueStoreTest, ValuesOfEachTypeReadBackAndOtherTypesGiveTheFallback) {
    KeyValueStore store(file);
    ASSERT_TRUE(store.IsOpen());
    EXPECT_TRUE(store.SetInt("count", -2147483647 - 1));
    EXPECT_TRUE(store.SetFloat("ratio", 0.1f));
    // The explicit length of 5 keeps the null byte and what follows it; built from the bare
    // literal, the string would stop after "a".
    EXPECT_TRUE(store.SetString("name", std::string("a\0b\xC3\xA9", 5)));

    EXPECT_EQ(store.GetInt("count"), -2147483647 - 1);
    EXPECT_EQ(store.GetFloat("ratio"), 0.1f);
    EXPECT_EQ(store.GetString("name"), std::string("a\0b\xC3\xA9", 5));

    // A value of another type is not converted: the caller gets the fallback, as for a missing
    // key.
    EXPECT_EQ(store.GetInt("ratio", 7), 7);
    EXPECT_EQ(store.GetFloat("name", 2.5f), 2.5f);
    EXPECT_EQ(store.GetString("count", "fb"), "fb");
    EXPECT_EQ(store.GetInt("missing", 3), 3);
    EXPECT_EQ(store.GetString("missing"), "");

    EXPECT_TRUE(store.SetFloat("nan", std::numeric_limits<float>::quiet_NaN()));
    // NaN never equals itself, hence isnan. Getting NaN and not 1 shows that it was stored as a
    // float and not treated as absent.
    EXPECT_TRUE(std::isnan(store.GetFloat("nan", 1.0f)));
    EXPECT_EQ(store.GetInt("nan", 4), 4);

    // Writing under an existing key replaces the type along with the value, so the integer read
    // below falls back.
    EXPECT_TRUE(store.SetString("count", "now text"));
    EXPECT_EQ(store.GetString("count"), "now text");
    EXPECT_EQ(store.GetInt("count", 9), 9);
}

TEST_F(KeyValueStoreTest, HasDeleteKeyAndDeleteAll) {
    KeyValueStore store(file);
    store.SetInt("a", 1);
    store.SetString("b", "");
    EXPECT_TRUE(store.HasKey("a"));
    EXPECT_TRUE(store.HasKey("b"));
    EXPECT_FALSE(store.HasKey("c"));
    EXPECT_TRUE(store.DeleteKey("a"));
    EXPECT_FALSE(store.HasKey("a"));
    // Deleting a key that does not exist counts as success.
    EXPECT_TRUE(store.DeleteKey("never there"));
    EXPECT_TRUE(store.DeleteAll());
    EXPECT_FALSE(store.HasKey("b"));
}

TEST_F(KeyValueStoreTest, KeysAndValuesWithSqlTextAreStoredVerbatim) {
    const std::string keys[] = {"it's", "\"quoted\"", "x'); DROP TABLE kv; --",
                                "%_*",  "",           std::string("nul\0key", 7)};
    {
        // The inner scope closes this store, so the reads below come from the file through a new
        // one.
        KeyValueStore store(file);
        for (const auto& k : keys)
            ASSERT_TRUE(store.SetString(k, k + "|value")) << k;
    }
    KeyValueStore store(file);
    for (const auto& k : keys)
        EXPECT_EQ(store.GetString(k), k + "|value") << k;
    // "nul" is what would remain if the key were cut at its null byte, and "%" would match if keys
    // were compared as patterns.
    EXPECT_FALSE(store.HasKey("nul"));
    EXPECT_FALSE(store.HasKey("%"));
}

TEST_F(KeyValueStoreTest, ValuesSurviveReopen) {
    {
        KeyValueStore store(file);
        store.SetInt("Game_open", 4);
        store.SetFloat("volume", 0.75f);
        store.SetString("pref_win_did", "-2");
        store.SetInt("gone", 1);
        store.DeleteKey("gone");
    }
    KeyValueStore store(file);
    EXPECT_EQ(store.GetInt("Game_open"), 4);
    EXPECT_EQ(store.GetFloat("volume"), 0.75f);
    EXPECT_EQ(store.GetString("pref_win_did"), "-2");
    EXPECT_FALSE(store.HasKey("gone"));
}

TEST_F(KeyValueStoreTest, AValueSetJustBeforeSigkillIsKept) {
    // The child opens its own store, and the parent opens the file only after the child has died,
    // so no connection is shared across the fork.
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        KeyValueStore store(file);
        for (int i = 1; i <= 20; ++i)
            store.SetInt("counter", i);
        store.SetString("last", "written");
        // SIGKILL cannot be caught, so the store's destructor never runs and the values must
        // already have reached the file. Should raise return, _exit keeps the child from running
        // the parent's half of the test.
        raise(SIGKILL);
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    ASSERT_EQ(WTERMSIG(status), SIGKILL);

    KeyValueStore store(file);
    EXPECT_EQ(store.GetInt("counter"), 20);
    EXPECT_EQ(store.GetString("last"), "written");
}

TEST_F(KeyValueStoreTest, AFileThatIsNotAStoreIsSetAsideAndTheStoreStartsEmpty) {
    const std::string text = "this is not a database, just some text that is long enough";
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // store opens.
    std::ofstream(file) << text;
    // Must exist before the store, whose constructor writes the messages checked below.
    engine::LogCapture capture;
    KeyValueStore store(file);
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "KeyValueStore open failed"));
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "is damaged; it is kept as"));
    ASSERT_TRUE(store.IsOpen());
    EXPECT_FALSE(store.HasKey("a"));
    EXPECT_TRUE(store.SetInt("a", 1));
    EXPECT_EQ(store.GetInt("a", 5), 1);
    std::ifstream aside(dir / "kvstore.sqlite3.corrupt");
    std::string kept;
    // The text has no line break, so one getline reads all of it.
    std::getline(aside, kept);
    EXPECT_EQ(kept, text);
}

TEST_F(KeyValueStoreTest, DefaultStoreFollowsTheDataFolder) {
    support::TempFolder other;
    engine::Application::SetFolders(dir.Path(), dir.Path());
    KeyValueStore::Default().SetInt("where", 1);
    engine::Application::SetFolders(other.Path(), other.Path());
    // Default() is asked again after each folder change. The key is absent here but found once the
    // first folder is set back, so switching neither copies nor loses values.
    EXPECT_FALSE(KeyValueStore::Default().HasKey("where"));
    EXPECT_EQ(KeyValueStore::Default().File(), other / "kvstore.sqlite3");
    engine::Application::SetFolders(dir.Path(), dir.Path());
    EXPECT_EQ(KeyValueStore::Default().GetInt("where"), 1);
}

}  // namespace
