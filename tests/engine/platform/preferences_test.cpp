/*
 * Exercises the preference stores kept in memory and in a JSON file, the choice of the per-user
 * data directory, and the in-memory clipboard. The file tests typically change one store, flush or
 * destroy it, then open a second store on the same path to see what really reached the disk.
 * Failures are provoked through the beforeRename hook or by planting files before a store opens.
 * An ErrorLog on the stack catches the Error records this causes, and it must exist before the
 * store is constructed if messages from loading are to be seen.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <functional>
#include <fstream>
#include <sstream>

#include "engine/core/log.h"
#include "engine/platform/clipboard.h"
#include "engine/platform/data_directory.h"
#include "engine/platform/file_preferences.h"

namespace kiosa {
namespace {

namespace fs = std::filesystem;

/// Collects Error records written while it lives.
class ErrorLog {
 public:
  ErrorLog() {
    // The listener captures this, so the object must keep its address, and the destructor must
    // remove the listener before the vector it writes to is gone.
    token_ = Log::addListener([this](const LogRecord& r) {
      if (r.type == LogType::Error) errors.push_back(r.message);
    });
  }
  ~ErrorLog() { Log::removeListener(token_); }
  bool mentions(std::string_view text) const {
    for (const std::string& e : errors)
      if (e.find(text) != std::string::npos) return true;
    return false;
  }
  std::vector<std::string> errors;

 private:
  LogListenerToken token_;
};

std::string readFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  // Binary mode keeps the bytes unchanged. A file that cannot be opened gives an empty string, the
  // same result as an empty file.
  s << in.rdbuf();
  return s.str();
}

void writeFile(const fs::path& p, std::string_view text) {
  // Truncates an existing file and follows symbolic links. The stream closes at the end of the
  // function, so the text is written before the caller goes on.
  std::ofstream out(p, std::ios::binary);
  out << text;
}

/// The temporary files of `file` in its folder.
int temporaries(const fs::path& file) {
  int n = 0;
  // Searching backwards from position 0 can only match at the start, so this is a prefix test. The
  // iterator throws if the folder is absent, so a store must have saved, or the test made the
  // folder, beforehand.
  for (const auto& entry : fs::directory_iterator(file.parent_path()))
    if (entry.path().filename().string().rfind(temporaryPrefixFor(file), 0) == 0) ++n;
  return n;
}

class FilePreferencesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Process id and test name keep parallel runs apart; the removal below clears what an earlier
    // process with the same id may have left.
    dir = fs::temp_directory_path() /
          ("kiosa-prefs-" + std::to_string(::getpid()) + "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    // Neither folder is created here, so the first save has to make both levels, and tests that
    // plant files first must create them.
    file = dir / "Demo" / "prefs.json";
  }
  void TearDown() override { fs::remove_all(dir); }

  /// A file holding {"a": "1"}, written by a store that is then closed.
  void writeInitial() {
    FilePreferences p(file);
    p.set("a", "1");
    // A failed ASSERT only leaves this helper; the calling test would still go on.
    ASSERT_TRUE(p.flush());
  }

  fs::path dir, file;
};

TEST(MemoryPreferencesTest, StoresStrings) {
  MemoryPreferences p;
  EXPECT_FALSE(p.has("k"));
  EXPECT_EQ(p.getOr("k", "fallback"), "fallback");
  EXPECT_TRUE(p.set("k", "v"));
  EXPECT_TRUE(p.set("", "empty key"));
  EXPECT_EQ(p.get("k"), "v");
  // The keys come back sorted, not in the order they were set: "k" was stored first but follows
  // the empty key.
  EXPECT_EQ(p.keys(), (std::vector<std::string>{"", "k"}));
  EXPECT_TRUE(p.remove("k"));
  EXPECT_FALSE(p.remove("k"));
  EXPECT_EQ(p.get("k"), std::nullopt);

  ErrorLog log;
  // The byte 0xFF never occurs in UTF-8, so the value is refused and nothing is stored under the
  // key.
  EXPECT_FALSE(p.set("bad", "\xff\xfe"));
  EXPECT_FALSE(p.has("bad"));
  EXPECT_TRUE(log.mentions("not valid UTF-8"));
}

TEST_F(FilePreferencesTest, SurvivesARestartAndKeysNeverBecomePaths) {
  {
    FilePreferences p(file);
    p.set("Demo_Zun.LocalStorageCommonData", R"(["Demo_A"])");
    p.set("../../escape", "x");
    p.set("dir/name", "y");
    p.set("键", "值\n\"quoted\"");
    p.set("gone", "soon");
    p.remove("gone");
    // Nothing has been flushed up to here, so the destructor at the end of the block is the only
    // save.
    EXPECT_TRUE(p.hasUnsavedChanges());
  }  // closing saves
  FilePreferences again(file);
  EXPECT_EQ(again.keys(), (std::vector<std::string>{"../../escape", "Demo_Zun.LocalStorageCommonData", "dir/name", "键"}));
  EXPECT_EQ(again.get("键"), "值\n\"quoted\"");
  EXPECT_EQ(again.get("dir/name"), "y");
  EXPECT_FALSE(again.has("gone"));

  std::vector<std::string> entries;
  // Lists the whole fixture folder: a key such as "dir/name" used as a path below it would show up
  // as an extra entry. Sorting is needed because directory iteration has no fixed order.
  for (const auto& e : fs::recursive_directory_iterator(dir)) entries.push_back(fs::relative(e.path(), dir).string());
  std::sort(entries.begin(), entries.end());
  EXPECT_EQ(entries, (std::vector<std::string>{"Demo", "Demo/prefs.json"}));
}

TEST_F(FilePreferencesTest, FlushEachChangeWritesAtOnce) {
  FilePreferences p(file, {.flushEachChange = true});
  p.set("a", "1");
  EXPECT_FALSE(p.hasUnsavedChanges());
  // The first store is still open, so the value read here was written by set() itself and not by
  // the destructor.
  EXPECT_EQ(FilePreferences(file).get("a"), "1");
}

TEST_F(FilePreferencesTest, InterruptedWriteLeavesTheOldFileWhole) {
  writeInitial();
  const std::string before = readFile(file);
  ErrorLog log;
  {
    // Stands for a crash with the new contents complete in the temporary file, just before the rename.
    FilePreferences p(file, {.beforeRename = [](const fs::path& temp) {
                               EXPECT_TRUE(fs::exists(temp));
                               return false;
                             }});
    p.set("a", "2");
    p.set("b", "3");
    EXPECT_FALSE(p.flush());
    // The changes stay pending, so the destructor tries to save once more and the hook refuses
    // again. The checks after the block therefore cover both attempts.
    EXPECT_TRUE(p.hasUnsavedChanges());
  }
  EXPECT_TRUE(log.mentions("saving failed, the previous file is kept"));
  EXPECT_EQ(readFile(file), before);
  // The hook saw the temporary file exist, so a count of zero shows that the failed save cleaned
  // it up.
  EXPECT_EQ(temporaries(file), 0);
  FilePreferences after(file);
  EXPECT_EQ(after.get("a"), "1");
  EXPECT_FALSE(after.has("b"));
}

// A save that keeps failing is reported once, naming the file, until one succeeds again.
TEST_F(FilePreferencesTest, AFailingSaveLogsOneErrorNamingTheFile) {
  // Declared outside the block so that it outlives the store and also catches errors from the save
  // in its destructor.
  ErrorLog log;
  bool failing = true;
  {
    // The flag is captured by reference, so the test can switch failure on and off while the store
    // is open.
    FilePreferences p(file, {.beforeRename = [&failing](const fs::path&) { return !failing; }});
    for (const char* value : {"1", "2", "3"}) {
      p.set("a", value);
      EXPECT_FALSE(p.flush());
    }
    ASSERT_EQ(log.errors.size(), 1u);
    EXPECT_TRUE(log.mentions("\"" + file.string() + "\""));
    EXPECT_EQ(p.get("a"), "3");  // kept in memory
    failing = false;
    EXPECT_TRUE(p.flush());
    failing = true;
    p.set("a", "4");
    EXPECT_FALSE(p.flush());
    EXPECT_EQ(log.errors.size(), 2u);  // a new failure after a success is news again
  }
  EXPECT_EQ(log.errors.size(), 2u);  // nor does the save at destruction repeat it
  // The value "4" never got past the hook, which still fails at destruction, so the disk holds "3"
  // from the one successful flush.
  EXPECT_EQ(FilePreferences(file).get("a"), "3");
}

TEST_F(FilePreferencesTest, LeftoverTemporaryFilesAreRemovedAtOpen) {
  writeInitial();
  const fs::path target = dir / "elsewhere.txt";
  writeFile(target, "keep");
  writeFile(dir / "Demo" / "prefs.json.tmp-a1B2c3", "{\"a\": \"half-writ");  // a write killed half-way
  writeFile(dir / "Demo" / "prefs.json.tmp", "{");                             // an older store's name
  // The link leads to a file outside the store's folder, so the cleanup has to remove the link
  // itself and leave its target alone.
  fs::create_symlink(target, dir / "Demo" / "prefs.json.tmp-link");
  FilePreferences p(file);
  EXPECT_EQ(temporaries(file), 0);
  EXPECT_EQ(readFile(target), "keep");
  EXPECT_EQ(p.get("a"), "1");
  p.set("a", "2");
  ASSERT_TRUE(p.flush());
  EXPECT_EQ(temporaries(file), 0);
  EXPECT_EQ(FilePreferences(file).get("a"), "2");
}

TEST_F(FilePreferencesTest, APlantedLinkAtATemporaryNameIsNeverWrittenThrough) {
  writeInitial();
  FilePreferences p(file);
  const fs::path target = dir / "victim.txt";
  writeFile(target, "untouched");
  // The links are planted after the store has opened, so the cleanup at opening cannot have
  // removed them and the save itself has to cope with them.
  for (const char* name : {"prefs.json.tmp", "prefs.json.tmp-000000", "prefs.json.new"})
    fs::create_symlink(target, dir / "Demo" / name);
  p.set("a", "2");
  ASSERT_TRUE(p.flush());
  EXPECT_EQ(readFile(target), "untouched");
  EXPECT_EQ(FilePreferences(file).get("a"), "2");
}

// A file that is no plain file, or too large, is set aside unread with one Error, and the store starts empty.
TEST_F(FilePreferencesTest, HostileFilesAreSetAsideUnread) {
  // The plant function receives the path of the preferences file and puts the bad entry there;
  // reason is a part of the expected message.
  struct Case {
    const char* name;
    std::function<void(const fs::path&)> plant;
    const char* reason;
  };
  // The oversized value alone is one byte over 16 << 20 = 16777216. The 100000 brackets are far
  // below that size, so only the depth limit can reject them. The NUL case needs its explicit
  // length of 11: ten bytes of valid JSON at offsets 0 to 9, then the NUL at offset 10.
  const Case cases[] = {
      {"pipe", [](const fs::path& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0600), 0); }, "it is a named pipe, not a regular file"},
      {"endless device", [](const fs::path& f) { fs::create_symlink("/dev/zero", f); }, "it is a character device, not a regular file"},
      {"oversized", [](const fs::path& f) { writeFile(f, "{\"a\": \"" + std::string((16u << 20) + 1, 'x') + "\"}"); },
       "it is larger than the limit of 16777216 bytes"},
      {"too deep", [](const fs::path& f) { writeFile(f, std::string(100000, '[')); }, "nesting deeper than 64 levels"},
      {"NUL byte", [](const fs::path& f) { writeFile(f, std::string("{\"a\": \"1\"}\0{", 11)); }, "a NUL byte at offset 10"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Emptying the folder for each case is what makes the expected name end in corrupt-1 every
    // time.
    fs::remove_all(dir);
    fs::create_directories(file.parent_path());
    c.plant(file);
    // The file is examined in the store's constructor, so the log has to be listening first.
    ErrorLog log;
    FilePreferences p(file);
    ASSERT_EQ(log.errors.size(), 1u);
    EXPECT_TRUE(log.mentions(c.reason)) << log.errors[0];
    EXPECT_TRUE(log.mentions("prefs.json.corrupt-1"));
    EXPECT_FALSE(p.has("a"));
    EXPECT_TRUE(p.writable());
    p.set("a", "2");
    ASSERT_TRUE(p.flush());
    EXPECT_EQ(FilePreferences(file).get("a"), "2");
  }
}

TEST_F(FilePreferencesTest, CorruptFileIsKeptAsideNeverOverwritten) {
  // In order: an object cut short, an array instead of an object, a value that is no string, an
  // empty file, and bytes that are not UTF-8.
  const char* const corrupt[] = {"{\"a\": \"1\"", "[\"a\", \"b\"]", "{\"a\": 5}", "", "\xff\xfe garbage"};
  int n = 0;
  for (const char* text : corrupt) {
    SCOPED_TRACE(text);
    ++n;
    fs::create_directories(file.parent_path());
    writeFile(file, text);
    ErrorLog log;
    {
      FilePreferences p(file);
      EXPECT_TRUE(p.keys().empty());
      EXPECT_TRUE(p.writable());
      fs::path aside = file;
      // The folder is not emptied between cases, so the numbers go on: the third text is expected
      // in prefs.json.corrupt-3, with the earlier two still beside it. The += appends to the file
      // name without adding a separator.
      aside += ".corrupt-" + std::to_string(n);
      EXPECT_EQ(readFile(aside), text) << "the bad file is kept byte for byte";
      EXPECT_TRUE(log.mentions(file.string())) << "the Error names the file";
      EXPECT_TRUE(log.mentions(aside.string()));
      p.set("fresh", "start");
    }
    EXPECT_EQ(FilePreferences(file).get("fresh"), "start");
    fs::remove(file);
  }
}

TEST(DataDirectoryTest, FollowsXdgAndRefusesPathLikeNames) {
  // Puts an environment variable back at scope end, even when an expectation fails. The optional
  // tells an unset variable from an empty one, and the value is copied because a later setenv may
  // invalidate the pointer from getenv.
  struct Env {
    const char* name;
    std::optional<std::string> saved;
    explicit Env(const char* n) : name(n) {
      if (const char* v = std::getenv(n)) saved = v;
    }
    ~Env() { saved ? ::setenv(name, saved->c_str(), 1) : ::unsetenv(name); }
  } xdg("XDG_DATA_HOME"), home("HOME");

  ::setenv("HOME", "/home/player", 1);
  ::setenv("XDG_DATA_HOME", "/data/xdg", 1);
  EXPECT_EQ(userDataDirectory("com.zun.merge"), fs::path("/data/xdg/com.zun.merge"));
  EXPECT_EQ(FilePreferences::fileFor("com.zun.merge"), fs::path("/data/xdg/com.zun.merge/prefs.json"));
  ::setenv("XDG_DATA_HOME", "relative/dir", 1);  // ignored, as relative values must be
  EXPECT_EQ(userDataDirectory("Demo"), fs::path("/home/player/.local/share/Demo"));
  ::unsetenv("XDG_DATA_HOME");
  EXPECT_EQ(userDataDirectory("Demo"), fs::path("/home/player/.local/share/Demo"));

  // Covers the empty name, the two dot entries, both kinds of slash and a control character; each
  // must throw instead of yielding a path.
  for (const char* bad : {"", ".", "..", "a/b", "..\\x", "tab\there"}) EXPECT_THROW(userDataDirectory(bad), std::invalid_argument) << bad;
}

TEST(ClipboardTest, MemoryClipboardHoldsText) {
  MemoryClipboard c;
  // Calls go through the base reference, so the test covers the interface that callers of a
  // Clipboard use.
  Clipboard& clipboard = c;
  EXPECT_FALSE(clipboard.hasText());
  clipboard.setText("message\n\nstack");
  EXPECT_EQ(clipboard.text(), "message\n\nstack");
  EXPECT_TRUE(clipboard.hasText());
}

}  // namespace
}  // namespace kiosa
