/*
 * Runs the real storage module on a preference store that records its writes and flushes. Each key
 * is stored behind an application name, and an index entry lists the keys the module owns, itself
 * first. Reads, removals and restarts are judged by the raw text left in the store as well as by
 * what the module returns. Changes reach the store at once, while flushing waits for the next
 * Update or for shutdown.
 */
#include <map>

#include "engine/rt/class_builder.h"
#include "tests/kernel/runtime_fixture.h"

namespace Zun::Testing {
namespace {

/// Remembers the order of writes and counts the flushes.
class RecordingPreferences : public kiosa::MemoryPreferences {
 public:
  // The key is noted before the base class stores it, so the list shows attempted writes in call
  // order. Writing the same key twice gives two entries.
  bool set(std::string_view key, std::string_view value) override {
    writes.emplace_back(key);
    return MemoryPreferences::set(key, value);
  }
  // Only counts the call and reports success; the values already sit in memory.
  bool flush() override {
    ++flushes;
    return true;
  }
  std::vector<std::string> writes;
  int flushes = 0;
};

struct SavedBoard {
  int level = 0;
  std::string name;
  std::vector<int> cells;
  std::map<std::string, int> counts;
};

class LocalStorageTest : public RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    recording = std::make_shared<RecordingPreferences>();
    prefs = recording;
    // The fixture and the storage class are given the same object, so what the module writes can
    // be read back through recording.
    LocalStorageCommon::SetPreferences(recording);
    // The JSON expected in the round-trip test lists the fields in this order.
    kiosa::rt::registry()
        .add<SavedBoard>("SavedBoard")
        .constructible()
        .field("level", &SavedBoard::level)
        .field("name", &SavedBoard::name)
        .field("cells", &SavedBoard::cells)
        .field("counts", &SavedBoard::counts);
  }
  // Looks the module up on every call, because Restart ends its lifetime; a reference taken before
  // a restart must not be used after it.
  LocalStorageCommon& storage() { return *ModuleEntry::GetModuleInternal<LocalStorageCommon>(); }
  // The marker tells an absent key from one stored with empty text, which plain "" could not do.
  std::string stored(const std::string& key) const { return recording->getOr(key, "<none>"); }

  std::shared_ptr<RecordingPreferences> recording;
};

constexpr const char* kIndex = "Demo_Zun.LocalStorageCommonData";

TEST_F(LocalStorageTest, AFreshInstallWritesTheIndexBeforeTheFirstValue) {
  // The first write needs two steps, the index with the new key and then the value. In the
  // opposite order, a run that stopped between them would leave a value the index does not know.
  // Writing "A" again adds just the value, making three writes in all.
  storage().SetObject("A", kiosa::rt::Value(5), false);
  EXPECT_EQ(recording->writes, (std::vector<std::string>{kIndex, "Demo_A"}));
  EXPECT_EQ(stored(kIndex), R"(["Demo_Zun.LocalStorageCommonData","Demo_A"])");
  EXPECT_EQ(stored("Demo_A"), "5");
  storage().SetObject("A", kiosa::rt::Value(6), false);
  EXPECT_EQ(recording->writes.size(), 3u);  // a known key costs one write
  EXPECT_EQ(storage().lLocalStorageKeys(), (std::vector<std::string>{kIndex, "Demo_A"}));
}

TEST_F(LocalStorageTest, ReadsOfAbsentKeysGiveTheDefaultOrTheTypesEmptyValue) {
  ILocalStorageCommon& s = storage();
  // A null default gives the empty value of the requested type, here 0, while the next line gets
  // its own default of 7.
  EXPECT_EQ(s.GetObject<int>("never", kiosa::rt::Value(), false), 0);
  EXPECT_EQ(s.GetObject<int>("never", kiosa::rt::Value(7), false), 7);
  EXPECT_EQ(s.GetObject<std::string>("never", kiosa::rt::Value(), false), "");
  EXPECT_TRUE(s.GetObject<bool>("IsVibrate_Local", kiosa::rt::Value(true), false));
  EXPECT_TRUE(recording->writes.empty());  // reading writes nothing, not even the index
}

TEST_F(LocalStorageTest, ObjectsRoundTripAsTheirJsonAndTheDefaultComesBackAsACopy) {
  auto board = std::make_shared<SavedBoard>(SavedBoard{3, "grid", {1, 0, 2}, {{"gold", 10}}});
  storage().SetObject("config_grid_info", kiosa::rt::registry().box(board), false);
  EXPECT_EQ(stored("Demo_config_grid_info"), R"({"level":3,"name":"grid","cells":[1,0,2],"counts":{"gold":10}})");
  // The restart makes the module read the stored text again, so the values below cannot come from
  // the object passed in.
  Restart();
  auto read = storage().GetObject<std::shared_ptr<SavedBoard>>("config_grid_info", kiosa::rt::Value(), false);
  ASSERT_TRUE(read);
  EXPECT_EQ(read->level, 3);
  EXPECT_EQ(read->cells, (std::vector<int>{1, 0, 2}));
  EXPECT_EQ(read->counts.at("gold"), 10);

  auto fallback = std::make_shared<SavedBoard>(SavedBoard{1, "new"});
  auto copy = storage().GetObject<std::shared_ptr<SavedBoard>>("absent", kiosa::rt::registry().box(fallback), false);
  ASSERT_TRUE(copy);
  // The default must not be handed out itself, or a caller changing the result would change the
  // default as well.
  EXPECT_NE(copy.get(), fallback.get());
  EXPECT_EQ(copy->name, "new");
  EXPECT_EQ(storage().GetObject(kiosa::rt::typeOf<kiosa::rt::Json>(), "config_grid_info", {}, false)["level"], 3);
}

TEST_F(LocalStorageTest, AnEmptyValueIsStoredAfterAWarningAndReadsAsTheDefault) {
  // A null value has no JSON text, so "" is stored under the key, and the later read as int falls
  // back to 0.
  storage().SetObject("empty", kiosa::rt::Value(), false);
  EXPECT_TRUE(Logged(kiosa::LogType::Warning, "LocalStorage:SetObject:key:empty---json==---oObj=="));
  EXPECT_EQ(stored("Demo_empty"), "");
  EXPECT_EQ(storage().GetObject<int>("empty", kiosa::rt::Value(), false), 0);
}

TEST_F(LocalStorageTest, RemoveDeletesOnlyKeysItWrote) {
  // Written past the module, so the index does not list this key. Its prefix alone does not make
  // it removable, while "mine" disappears from both the store and the index.
  recording->set("Demo_foreign", "x");
  storage().SetObject("mine", kiosa::rt::Value("y"), false);
  storage().Remove("foreign");
  storage().Remove("mine");
  EXPECT_EQ(stored("Demo_foreign"), "x");
  EXPECT_EQ(stored("Demo_mine"), "<none>");
  EXPECT_EQ(stored(kIndex), R"(["Demo_Zun.LocalStorageCommonData"])");
}

TEST_F(LocalStorageTest, RemoveAllLeavesOnlyTheIndexAcrossARestart) {
  storage().SetObject("A", kiosa::rt::Value(1), false);
  // This key and the next catch code that finds or cuts the application name anywhere in a key,
  // rather than just once at its start.
  storage().SetObject("level_Demo_1", kiosa::rt::Value(2), false);  // holds the name again
  storage().SetObject("Demo_B", kiosa::rt::Value(3), false);        // begins with it
  recording->set("Other_A", "kept");
  storage().RemoveAll();
  Restart();
  EXPECT_EQ(storage().lLocalStorageKeys(), (std::vector<std::string>{kIndex}));
  EXPECT_EQ(recording->keys(), (std::vector<std::string>{kIndex, "Other_A"}));
  EXPECT_EQ(stored(kIndex), R"(["Demo_Zun.LocalStorageCommonData"])");
}

TEST_F(LocalStorageTest, AnUnreadableIndexIsRebuiltFromTheStoredKeys) {
  // The index is spoiled before the module first reads it. The rebuild takes the stored keys that
  // start with the application name, so Demo_A is found again and Other_B is left out. RemoveAll
  // can then delete Demo_A as usual.
  recording->set(kIndex, "{not an index");
  recording->set("Demo_A", "1");
  recording->set("Other_B", "2");
  EXPECT_EQ(storage().lLocalStorageKeys(), (std::vector<std::string>{kIndex, "Demo_A"}));
  EXPECT_TRUE(Logged(kiosa::LogType::Error, "the key index Demo_Zun.LocalStorageCommonData is unreadable"));
  storage().RemoveAll();
  EXPECT_EQ(recording->keys(), (std::vector<std::string>{kIndex, "Other_B"}));
}

TEST_F(LocalStorageTest, KeysCarryTheHostsApplicationNameInDeviceMode) {
  kiosa::FakeHost& host = UseFakeHost();
  // The reply has to be in place before the first write, because that write already needs the name
  // to build its key.
  host.setReply("PackageCommon", "GetAppName", kiosa::FakeHost::textReply("Shooter"));
  storage().SetObject("A", kiosa::rt::Value(1), false);
  EXPECT_EQ(stored("Shooter_A"), "1");
  EXPECT_EQ(storage().PluginName(), "Shooter");
}

TEST_F(LocalStorageTest, ModuleDataIsStoredUnderTheClassNameFollowedByData) {
  // Fetching the module is enough to make it store its data. Its key uses the class name without a
  // namespace, unlike the index key, which contains "Zun.".
  ModuleEntry::GetModuleInternal<TimeCommon>();
  EXPECT_NE(stored("Demo_TimeCommonData"), "<none>");
  EXPECT_EQ(storage().lLocalStorageKeys(), (std::vector<std::string>{kIndex, "Demo_TimeCommonData"}));
}

// The store is flushed once per tick that follows changes, however many there were, and at shutdown.
TEST_F(LocalStorageTest, ChangesAreFlushedOncePerTickAndAtShutdown) {
  LocalStorageCommon& s = storage();
  s.Update(0.1f, 0.1f);
  // The count is taken after one Update, so that the flush for the new index does not blur the
  // differences checked below.
  const int atStart = recording->flushes;  // the index a fresh install writes
  s.Update(0.1f, 0.1f);
  EXPECT_EQ(recording->flushes, atStart);  // nothing changed
  s.SetObject("A", kiosa::rt::Value(1), false);
  s.SetObject("B", kiosa::rt::Value(2), false);
  s.Remove("A");
  EXPECT_EQ(recording->flushes, atStart);  // not before the tick
  // Two writes and a removal share a single flush here, and the second Update finds nothing left
  // to do.
  s.Update(0.1f, 0.1f);
  s.Update(0.1f, 0.1f);
  EXPECT_EQ(recording->flushes, atStart + 1);
  s.Remove("NeverWritten");  // no change, no flush
  s.Update(0.1f, 0.1f);
  EXPECT_EQ(recording->flushes, atStart + 1);
  s.SetObject("B", kiosa::rt::Value(3), false);
  // No Update follows the last change, so the second flush after atStart can come only from the
  // shutdown.
  ModuleEntry::Shutdown();
  EXPECT_EQ(recording->flushes, atStart + 2);
  EXPECT_EQ(stored("Demo_B"), "3");
}

}  // namespace
}  // namespace Zun::Testing
