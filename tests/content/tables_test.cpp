/*
 * Builds cfg::Tables from JSON texts and checks what a reader of the tables gets back: rows by key
 * and by position, converted cells, defaults, the member-name map and the printed form. A test
 * that needs rows writes them before Build(), because the constructor asks the loader for the
 * texts then, and files left alone hold an empty array. Some checks go through the typed tables,
 * others through the common TableBase, which treats tables of different row types alike.
 */
#include <gtest/gtest.h>

#include "content/config/key_not_found.h"
#include "content/config/table_load_error.h"
#include "tests/content/table_files.h"

namespace Zun::Testing {
namespace {

using cfg::Tables;

// The order of the files and the order of dTables() are the same list in two spellings, so a table
// added in one place must be added at the same position in the other.
TEST_F(TablesTest, LoaderIsAskedForTheThirteenFilesInOrder) {
  Tables tables = Build();
  EXPECT_EQ(files.asked, (std::vector<std::string>{"tbimg", "tbaudio", "tblanguage", "tbprefab", "tbwindow",
                                                   "tbpayment", "tbmoudledialtrun", "tblevel", "tbshop",
                                                   "tbachievement", "tbtrial", "tbmoduleins", "tbmoduleitem"}));
  std::vector<std::string> names;
  for (const Tables::Entry& e : tables.dTables()) names.push_back(e.name);
  EXPECT_EQ(names, (std::vector<std::string>{"TbImg", "TbAudio", "TbLanguage", "TbPrefab", "TbWindow", "TbPayment",
                                             "TbMoudleDialTrun", "TbLevel", "TbShop", "TbAchievement", "TbTrial",
                                             "TbModuleIns", "TbModuleItem"}));
  EXPECT_EQ(tables.TbLevel().DataList().size(), 0u);
  // An empty file still gives a usable table, in which a lookup by GetOrDefault answers null
  // instead of throwing.
  EXPECT_EQ(tables.TbLevel().GetOrDefault(1), nullptr);
}

TEST_F(TablesTest, RowsAreReachedByIntegerAndTextKeysInFileOrder) {
  // Id 3 is written before id 1 so that file order and key order differ. The reward of 5000000000
  // is above 2147483647, the largest 32-bit integer, and would not survive a narrower field.
  files.Write("tblevel", R"([{"id": 3, "name": "three", "hard": true, "reward": 5000000000, "role_hp": [10, 20]},
                             {"id": 1, "name": "one", "boss_hp": 40}])");
  files.Write("tbimg", R"([{"id": "btn_ok", "path": "img/ui/btn", "imagePlist": "img/ui/sheet"}])");
  Tables tables = Build();
  const cfg::TbLevel& levels = tables.TbLevel();
  ASSERT_EQ(levels.DataList().size(), 2u);
  EXPECT_EQ(levels.DataList()[0]->id, 3);  // authored order, not key order
  EXPECT_EQ(levels.DataList()[1]->id, 1);
  EXPECT_EQ(levels.DataMap().size(), 2u);
  const cfg::LevelTable& three = levels.Get(3);
  EXPECT_EQ(three.name, "three");
  EXPECT_TRUE(three.hard);
  EXPECT_EQ(three.reward, 5000000000);
  EXPECT_EQ(three.role_hp, (std::vector<int32_t>{10, 20}));
  EXPECT_EQ(levels[1].boss_hp, 40);
  EXPECT_EQ(levels.GetOrDefault(0), nullptr);
  // The brackets take a key, not a position: there is a row at position 0, but none with the id 0,
  // so this throws just as Get does.
  EXPECT_THROW(levels[0], KeyNotFoundException);
  EXPECT_THROW(levels.Get(0), KeyNotFoundException);
  EXPECT_EQ(tables.TbImg().Get("btn_ok").imagePlist, "img/ui/sheet");
  EXPECT_EQ(tables.TbImg().GetOrDefault("btn_no"), nullptr);
}

TEST_F(TablesTest, RowKeysAsTextAndJsonEntriesBesideTheTables) {
  files.Write("tblevel", R"([{"id": 30, "name": "a"}, {"id": -2, "name": "b"}])");
  files.Write("tbimg", R"([{"id": "btn_ok", "path": "p"}])");
  Tables tables = Build();
  const cfg::TableBase* levels = tables.Find("TbLevel");
  ASSERT_NE(levels, nullptr);
  // RowKeyText goes the other way, from a row's position to its key as text, and works on the base
  // class without knowing the key type.
  EXPECT_EQ(levels->RowKeyText(0), "30");
  EXPECT_EQ(levels->RowKeyText(1), "-2");
  EXPECT_EQ(tables.Find("TbImg")->RowKeyText(0), "btn_ok") << "texts unquoted";

  tables.SetJsonEntry("LoadConfig", kiosa::rt::Json{{"a", 1}});
  tables.SetJsonEntry("Other", kiosa::rt::Json::object());
  // Setting a name again replaces the whole value and does not merge: {"a": 1} becomes {"b": 2},
  // and the entry keeps its place before "Other".
  tables.SetJsonEntry("LoadConfig", kiosa::rt::Json{{"b", 2}});
  ASSERT_EQ(tables.JsonEntries().size(), 2u);
  EXPECT_EQ(tables.JsonEntries()[0].first, "LoadConfig") << "replaced in its place";
  EXPECT_EQ(tables.JsonEntries()[0].second, (kiosa::rt::Json{{"b", 2}}));
  // Entries and tables are looked up separately, so an entry's name finds nothing among the
  // tables, and a missing entry gives null.
  EXPECT_EQ(tables.GetTable("LoadConfig"), nullptr);
  EXPECT_EQ(tables.Find("LoadConfig"), nullptr);
  EXPECT_EQ(tables.FindJsonEntry("Missing"), nullptr);
  EXPECT_EQ(tables.dTables().size(), 13u) << "the tables' list holds tables only";
}

TEST_F(TablesTest, ProductsAreKeyedByStoreProductId) {
  // Both rows share the id "gold", which would be a duplicate if id were the key. The two reward
  // lists also spell their members differently, itemId and count against ItemId and Count, and
  // both spellings must be read.
  files.Write("tbpayment", R"([
    {"id": "gold", "productId": "com.demo.gold_small", "prize": "$0.99", "list_reward": [], "extra_reward": []},
    {"id": "gold", "productId": "com.demo.gold_big", "prize": "$4.99",
     "list_reward": [{"itemId": "gold", "count": 5000}], "extra_reward": [{"ItemId": "diamond", "Count": 5}]}])");
  Tables tables = Build();
  const cfg::TbPayment& products = tables.TbPayment();
  EXPECT_EQ(products.DataList().size(), 2u);
  EXPECT_EQ(products.GetOrDefault("gold"), nullptr);
  const cfg::PaymentTable& big = products.Get("com.demo.gold_big");
  ASSERT_EQ(big.list_reward.size(), 1u);
  EXPECT_EQ(big.list_reward[0].itemId, "gold");
  EXPECT_EQ(big.list_reward[0].count, 5000);
  ASSERT_EQ(big.extra_reward.size(), 1u);  // read through the second names
  EXPECT_EQ(big.extra_reward[0].ItemId(), "diamond");
  EXPECT_EQ(big.extra_reward[0].Count(), 5);
}

// A single dash in a text cell means no value. Row A writes dashes where row B leaves the columns
// out, so comparing the two shows that a reader cannot tell the cases apart.
TEST_F(TablesTest, DashCellsReadAsEmptyLikeAbsentCells) {
  files.Write("tbwindow", R"([{"id": "A", "des": "-", "customClassName": "-", "path": "prefab/a"},
                              {"id": "B", "path": "prefab/b"}])");
  files.Write("tbpayment", R"([{"productId": "p", "title": "-", "list_reward": [{"itemId": "-", "count": 1}],
                                "extra_reward": []}])");
  Tables tables = Build();
  const cfg::WindowTable& a = tables.TbWindow().Get("A");
  const cfg::WindowTable& b = tables.TbWindow().Get("B");
  EXPECT_EQ(a.customClassName, "");
  EXPECT_EQ(a.des, b.des);
  EXPECT_EQ(a.dicValue()["customClassName"], b.dicValue()["customClassName"]);
  // The member map holds null for an empty text, while the field itself holds an empty string;
  // code that reads the map has to expect both forms.
  EXPECT_TRUE(a.dicValue()["customClassName"].is_null());
  const cfg::PaymentTable& p = tables.TbPayment().Get("p");
  EXPECT_EQ(p.title, "");
  // at() throws on an empty list, so a lost reward row fails the test instead of reading past the
  // end.
  EXPECT_EQ(p.list_reward.at(0).itemId, "");  // in nested rows too
}

// The row "plain" shows the defaults, bPosScaleDefault true and bDestroy false; the row "reset"
// writes the opposite of both, which proves that the cells are read and not just left at their
// defaults.
TEST_F(TablesTest, UnknownColumnsAreSkippedAndAbsentOnesKeepTheirDefaults) {
  files.Write("tbprefab", R"([{"id": "plain", "path": "prefab/plain", "comment": "not a member"},
                              {"id": "reset", "path": "prefab/reset", "bPosScaleDefault": false, "bDestroy": true}])");
  // In this table bDestroy is a number, 0 or 1, unlike the boolean of the same name in tbprefab.
  files.Write("tbwindow", R"([{"id": "W", "bDestroy": 1, "PauseOtherUI": 1}, {"id": "V"}])");
  Tables tables = Build();
  EXPECT_TRUE(tables.TbPrefab().Get("plain").bPosScaleDefault);
  EXPECT_FALSE(tables.TbPrefab().Get("plain").bDestroy);
  EXPECT_FALSE(tables.TbPrefab().Get("reset").bPosScaleDefault);
  EXPECT_TRUE(tables.TbPrefab().Get("reset").bDestroy);
  EXPECT_FALSE(tables.TbPrefab().Get("plain").ContainsKey("comment"));
  EXPECT_EQ(tables.TbWindow().Get("W").bDestroy, 1);
  EXPECT_EQ(tables.TbWindow().Get("V").bDestroy, 0);
  EXPECT_EQ(tables.TbWindow().Get("V").PauseOtherUI, 0);
}

TEST_F(TablesTest, MemberNameMapHasEveryColumnAndIsASnapshot) {
  files.Write("tblanguage", R"([{"id": "Hello", "CN": "你好", "US": "Hello"}])");
  Tables tables = Build();
  cfg::LanguageTable& row = tables.TbLanguage().Get("Hello");
  // JP is a column the file does not write: its key exists and its value is null. XX is no column
  // at all, so GetOrDefault gives a null pointer and Get throws.
  EXPECT_TRUE(row.ContainsKey("JP"));
  EXPECT_TRUE(row["JP"].is_null());
  EXPECT_EQ(row["CN"], "你好");
  EXPECT_EQ(row.GetOrDefault("XX"), nullptr);
  EXPECT_THROW(row.Get("XX"), KeyNotFoundException);
  // The map has been read by now and is not refreshed from the fields, so a write to a field
  // leaves the old text in it.
  row.US = "Hi";
  EXPECT_EQ(row["US"], "Hello");
  std::vector<std::string> keys;
  for (const auto& [key, value] : row.dicValue().items()) keys.push_back(key);
  EXPECT_EQ(keys, (std::vector<std::string>{"id", "des", "CN", "TW", "US", "KR", "JP", "IT", "FR", "DE", "ES", "TR",
                                            "BR", "VN"}));
}

// A name matches as the full class name or as that name without its Tb prefix, and in the short
// form the first letter may be small: "window" and "Window" both lead to TbWindow. No other change
// of case is accepted, so "tbwindow" and "WINDOW" fail, and a bare "Tb" or an empty name leads to
// no table.
TEST_F(TablesTest, GetTableTakesClassNamesAndNamesWithoutTb) {
  Tables tables = Build();
  struct Case {
    const char* name;
    bool found;
  };
  for (const Case& c : {Case{"window", true}, Case{"Window", true}, Case{"TbWindow", true}, Case{"tbwindow", false},
                        Case{"WINDOW", false}, Case{"", false}, Case{"Tb", false}}) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(tables.GetTable<cfg::TbWindow>(c.name) != nullptr, c.found);
  }
  // The result is the same object as the typed accessor returns, not a copy, and asking for it as
  // another table type gives null.
  EXPECT_EQ(tables.GetTable<cfg::TbWindow>("window"), &tables.TbWindow());
  EXPECT_EQ(tables.GetTable<cfg::TbLevel>("window"), nullptr);  // not a TbLevel
  EXPECT_EQ(tables.GetTable("ModuleIns"), &tables.TbModuleIns());
  EXPECT_EQ(tables.GetTable("moudleDialTrun"), &tables.TbMoudleDialTrun());
}

// Each member is written as name:value and followed by a comma, the last one included. Booleans
// appear as True and False, an empty text leaves nothing after the colon, and whole floating-point
// values lose their fraction, so 100 stays 100 beside 2.5.
TEST_F(TablesTest, TextFormsListEveryGeneratedMemberInOrder) {
  cfg::AudioTable click("DefaultBtnClicked", "click", 2, "audio/ui/click", 0.5f, "");
  EXPECT_EQ(click.ToString(), "{ id:DefaultBtnClicked,des:click,type:2,path:audio/ui/click,volume:0.5,interval:,}");
  cfg::PaymentTable product("gold", "coin", "Gold", "com.demo.gold", "", 1, "$0.99", "img_gold", "", "", 100, "Gold",
                            {{"gold", 100}, {"diamond", 2.5}}, {});
  EXPECT_EQ(product.ToString(),
            "{ id:gold,type:coin,name:Gold,productId:com.demo.gold,des:,order:1,prize:$0.99,img:img_gold,orgPrize:,"
            "rateString:,count:100,title:Gold,list_reward:[{ itemId:gold,count:100,},{ itemId:diamond,count:2.5,}],"
            "extra_reward:[],}");
  cfg::LevelTable level(7, "L7", false, 120, 0, 30, {5, 9}, "map_1", 0);
  EXPECT_EQ(level.ToString(),
            "{ id:7,name:L7,hard:False,reward:120,reward_cannon:0,role_count:30,role_hp:[5,9],map_id:map_1,boss_hp:0,}");
}

}  // namespace
}  // namespace Zun::Testing

namespace Zun::Testing {
namespace {

struct OneRow {
  const char* file;
  const char* row;   // one row object, every column written
  const char* text;  // the row's text form once read
};

// Each row goes from JSON into its class and back out as text, so a column that is skipped or read
// into the wrong field shows up in the comparison. Number forms change on the way: 1e6 in the file
// is printed as 1000000. The expected prefab and window texts also show that bPosScaleDefault,
// bDestroy and PauseOtherUI are not printed.
TEST_F(TablesTest, EveryTableReadsEveryColumnOfItsRows) {
  // clang-format off
  const OneRow rows[] = {
    {"tbimg", R"({"id": "icon", "path": "img/icon", "imagePlist": "img/sheet", "des": "d"})",
     "{ id:icon,path:img/icon,imagePlist:img/sheet,des:d,}"},
    {"tbaudio", R"({"id": "boom", "des": "d", "type": 3, "path": "audio/boom", "volume": 0.8, "interval": "0.5p"})",
     "{ id:boom,des:d,type:3,path:audio/boom,volume:0.8,interval:0.5p,}"},
    {"tblanguage", R"({"id": "k", "des": "d", "CN": "1", "TW": "2", "US": "3", "KR": "4", "JP": "5", "IT": "6",
                       "FR": "7", "DE": "8", "ES": "9", "TR": "10", "BR": "11", "VN": "12"})",
     "{ id:k,des:d,CN:1,TW:2,US:3,KR:4,JP:5,IT:6,FR:7,DE:8,ES:9,TR:10,BR:11,VN:12,}"},
    {"tbprefab", R"({"id": "bullet", "path": "prefab/bullet", "customClassName": "prefab_bullet", "des": "d"})",
     "{ id:bullet,path:prefab/bullet,customClassName:prefab_bullet,des:d,}"},
    {"tbwindow", R"({"id": "MyLayerMain", "type": 1, "more": 0, "des": "d", "customClassName": "MyLayerMain",
                     "order": 5, "path": "prefab/ui/main"})",
     "{ id:MyLayerMain,type:1,more:0,des:d,customClassName:MyLayerMain,order:5,path:prefab/ui/main,}"},
    {"tbpayment", R"({"id": "g", "type": "coin", "name": "n", "productId": "p", "des": "d", "order": 2,
                      "prize": "$1", "img": "i", "orgPrize": "$2", "rateString": "200", "count": 3, "title": "t",
                      "list_reward": [{"itemId": "gold", "count": 10}], "extra_reward": []})",
     "{ id:g,type:coin,name:n,productId:p,des:d,order:2,prize:$1,img:i,orgPrize:$2,rateString:200,count:3,title:t,"
     "list_reward:[{ itemId:gold,count:10,}],extra_reward:[],}"},
    {"tbmoudledialtrun", R"({"id": 1, "type": 2, "groupId": 3, "groupAngle": 45, "itemId": "gold", "itemNum": 100,
                             "rate": 10, "gainCount": -1, "absolute": [1, 2]})",
     "{ id:1,type:2,groupId:3,groupAngle:45,itemId:gold,itemNum:100,rate:10,gainCount:-1,absolute:[1,2],}"},
    {"tblevel", R"({"id": 2, "name": "L2", "hard": true, "reward": 9000000000, "reward_cannon": 3, "role_count": 12,
                    "role_hp": [4, 6], "map_id": "map_2", "boss_hp": 500})",
     "{ id:2,name:L2,hard:True,reward:9000000000,reward_cannon:3,role_count:12,role_hp:[4,6],map_id:map_2,boss_hp:500,}"},
    {"tbshop", R"({"id": 3, "type": 1, "cost": 500, "condition": 2, "bullet_count": 3, "hurt": 7,
                   "bullet_count_max": 9, "shot_interval": 0.25, "cost_bullet": 1})",
     "{ id:3,type:1,cost:500,condition:2,bullet_count:3,hurt:7,bullet_count_max:9,shot_interval:0.25,cost_bullet:1,}"},
    {"tbachievement", R"({"id": 4, "type": 1, "condition": [10, 50.5], "reward": [100, 1e6], "des": "d"})",
     "{ id:4,type:1,condition:[10,50.5],reward:[100,1000000],des:d,}"},
    {"tbtrial", R"({"id": 5, "des": "d", "list_value": [1, 2, 3]})",
     "{ id:5,des:d,list_value:[1,2,3],}"},
    {"tbmoduleins", R"({"id": "ins_1", "itemId": "gold", "count": 2.5})",
     "{ id:ins_1,itemId:gold,count:2.5,}"},
    {"tbmoduleitem", R"({"id": "gold", "type": "gold", "nameLangId": "n", "desLangId": "d", "insLimit": 5000000000,
                         "stackLimit": 1e9, "imgId": "img_gold", "prefabId": "p", "tableName": "t", "tableId": "1",
                         "quality": 2})",
     "{ id:gold,type:gold,nameLangId:n,desLangId:d,insLimit:5000000000,stackLimit:1000000000,imgId:img_gold,"
     "prefabId:p,tableName:t,tableId:1,quality:2,}"},
  };
  // clang-format on
  for (const OneRow& r : rows) files.Write(r.file, std::string("[") + r.row + "]");
  Tables tables = Build();
  // Ties the list above to the number of tables, so a new table without a row here fails at once.
  ASSERT_EQ(tables.dTables().size(), std::size(rows));
  for (const OneRow& r : rows) {
    SCOPED_TRACE(r.file);
    const cfg::TableBase* table = nullptr;
    // The search goes by file name because an entry's own name is the class name, such as TbImg
    // for tbimg.
    for (const Tables::Entry& e : tables.dTables())
      if (e.table->FileName() == r.file) table = e.table;
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(table->RowCount(), 1u);
    EXPECT_EQ(table->RowAt(0).ToString(), r.text);
  }
  // A negative count and a number beyond 32 bits are checked once more as typed fields, since the
  // text alone does not show their type.
  EXPECT_EQ(tables.TbMoudleDialTrun().Get(1).gainCount, -1);
  EXPECT_EQ(tables.TbModuleItem().Get("gold").insLimit, 5000000000);
}

}  // namespace
}  // namespace Zun::Testing

namespace Zun::Testing {
namespace {

// The column "absolute" is optional in its C++ type as well: absent and null both give no list,
// while [] gives a list of size 0.
TEST_F(TablesTest, ListCellsTellAbsentAndNullFromAnAuthoredEmptyList) {
  struct Case {
    const char* cell;  // the "absolute" member as written, or "" for none
    bool hasList;
    size_t size;
  };
  const Case cases[] = {{"", false, 0}, {R"(, "absolute": null)", false, 0}, {R"(, "absolute": [])", true, 0},
                        {R"(, "absolute": [3, 4])", true, 2}};
  std::string rows = "[";
  // Ids start at 1 and each cell brings its own leading comma, so the third case becomes {"id": 3,
  // "absolute": []} and the first just {"id": 1}.
  for (size_t i = 0; i < std::size(cases); ++i)
    rows += (i ? "," : "") + std::string(R"({"id": )") + std::to_string(i + 1) + cases[i].cell + "}";
  files.Write("tbmoudledialtrun", rows + "]");
  Tables tables = Build();
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].cell);
    const cfg::ModuleDialTrunTable& row = tables.TbMoudleDialTrun().Get(static_cast<int32_t>(i + 1));
    // Fatal, because the size check below dereferences the optional.
    ASSERT_EQ(row.absolute.has_value(), cases[i].hasList);
    if (cases[i].hasList) {
      EXPECT_EQ(row.absolute->size(), cases[i].size);
    }
  }
}

}  // namespace
}  // namespace Zun::Testing
