/*
 * Breaks one table file at a time and checks that building cfg::Tables stops with a TableLoadError
 * that names the place. The parameterised test puts a bad text into the in-memory files, or
 * removes the file, while the other files stay valid; the constructor then pulls the files through
 * the loader in order until it meets the bad one. Two further tests cover malformed JSON, whose
 * wording comes partly from the parser, and inputs that look wrong but are accepted.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "content/config/table_load_error.h"
#include "tests/content/table_files.h"

namespace Zun::Testing {
namespace {

// The row counts from 0 and stays empty when the fault is not tied to one row. For the ids 2, 5, 2
// the error lies in row 2, and its message points back to row 0, where the key was first used.
struct BadFile {
  const char* file;
  const char* text;  // nullptr: the loader finds no file
  std::optional<size_t> row;
  const char* column;
  const char* message;  // the whole text of the error
};
// The test framework finds this through the namespace of BadFile and prints it as the parameter of
// a case; without it the struct would be shown as raw bytes.
void PrintTo(const BadFile& c, std::ostream* os) { *os << c.file << ": " << c.message; }

class TableErrors : public TablesTest, public ::testing::WithParamInterface<BadFile> {};

TEST_P(TableErrors, NameTheFileRowAndColumn) {
  const BadFile& c = GetParam();
  // A removed file makes the loader answer with nothing, which is a different error from a file
  // that holds just blanks.
  if (c.text)
    files.Write(c.file, c.text);
  else
    files.Remove(c.file);
  try {
    cfg::Tables tables(files.Loader());
    // FAIL() returns from the test rather than throwing a TableLoadError, so the handler below
    // does not hide it.
    FAIL() << "the tables were built";
  } catch (const cfg::TableLoadError& e) {
    EXPECT_EQ(e.FileName(), c.file);
    EXPECT_EQ(e.Row(), c.row);
    EXPECT_EQ(e.Column(), c.column);
    EXPECT_STREQ(e.what(), c.message);
  }
  EXPECT_EQ(files.asked.back(), c.file);  // nothing after the bad file is read
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Files, TableErrors, ::testing::Values(
    BadFile{"tbwindow", nullptr, {}, "",
            "table file \"tbwindow\": the file is missing or cannot be loaded"},
    BadFile{"tbaudio", "  \n", {}, "",
            "table file \"tbaudio\": the file is empty"},
    BadFile{"tblevel", R"({"id": 1})", {}, "",
            "table file \"tblevel\": expected an array of rows, got object"},
    BadFile{"tblevel", R"([{"id": 1}, 2])", 1, "",
            "table file \"tblevel\": row 1: expected a row object, got number"},
    BadFile{"tbaudio", R"([{"id": "a", "volume": 1}, {"id": "Click", "volume": "loud"}])", 1, "volume",
            "table file \"tbaudio\": row 1 (id \"Click\"), column \"volume\": expected a number, got string"},
    BadFile{"tbshop", R"([{"id": 4, "cost": 2.5}])", 0, "cost",
            "table file \"tbshop\": row 0 (id 4), column \"cost\": expected an integer, got number"},
    BadFile{"tblevel", R"([{"id": 4000000000}])", 0, "id",
            "table file \"tblevel\": row 0 (id 4000000000), column \"id\": value 4000000000 is out of range for int"},
    BadFile{"tbpayment", R"([{"productId": "p", "list_reward": [{"itemId": "gold", "count": 1}, {"itemId": "gem", "count": "x"}], "extra_reward": []}])",
            0, "list_reward",
            "table file \"tbpayment\": row 0 (productId \"p\"), column \"list_reward\": member 'list_reward[1].count': expected a number, got string"},
    BadFile{"tbpayment", R"([{"productId": "p", "extra_reward": []}])", 0, "list_reward",
            "table file \"tbpayment\": row 0 (productId \"p\"), column \"list_reward\": the column is required (an empty list [] is allowed)"},
    BadFile{"tbpayment", R"([{"productId": "p", "rateString": "2x", "list_reward": [], "extra_reward": []}])", 0, "rateString",
            "table file \"tbpayment\": row 0 (productId \"p\"), column \"rateString\": \"2x\" is not a whole number"},
    BadFile{"tbpayment", R"([{"id": "a", "productId": "same", "list_reward": [], "extra_reward": []},
                            {"id": "b", "productId": "same", "list_reward": [], "extra_reward": []}])", 1, "productId",
            "table file \"tbpayment\": row 1 (productId \"same\"), column \"productId\": the key \"same\" is already used by row 0"},
    BadFile{"tbtrial", R"([{"id": 2}, {"id": 5}, {"id": 2}])", 2, "id",
            "table file \"tbtrial\": row 2 (id 2), column \"id\": the key 2 is already used by row 0"},
    BadFile{"tbprefab", R"([{"path": "prefab/no_id"}])", 0, "id",
            "table file \"tbprefab\": row 0, column \"id\": the key is empty"},
    BadFile{"tbimg", R"([{"id": "-"}])", 0, "id",
            "table file \"tbimg\": row 0, column \"id\": the key is empty"},
    BadFile{"tbtrial", R"([{"id": 1}, {"list_value": [2]}])", 1, "id",
            "table file \"tbtrial\": row 1, column \"id\": the key column is missing"}));
// clang-format on

TEST_F(TablesTest, MalformedJsonNamesTheFileAndThePlace) {
  files.Write("tbwindow", "[{\"id\": \"TipHint\",\n \"type\" 0}]");
  try {
    cfg::Tables tables(files.Loader());
    FAIL() << "the tables were built";
  } catch (const cfg::TableLoadError& e) {
    EXPECT_EQ(e.FileName(), "tbwindow");
    EXPECT_THAT(e.what(), ::testing::StartsWith("table file \"tbwindow\": malformed JSON: "));
    EXPECT_THAT(e.what(), ::testing::HasSubstr("line 2"));
  }
}

TEST_F(TablesTest, AListCellMayBeNullAndAProductMayShareItsGameId) {
  files.Write("tbtrial", R"([{"id": 1, "list_value": null}])");
  // Products are keyed by productId, so two rows that share the id "same" are no duplicates and
  // both stay in the map.
  files.Write("tbpayment", R"([{"id": "same", "productId": "a", "list_reward": [], "extra_reward": []},
                               {"id": "same", "productId": "b", "list_reward": [], "extra_reward": []}])");
  cfg::Tables tables(files.Loader());
  EXPECT_TRUE(tables.TbTrial().Get(1).list_value.empty());
  EXPECT_EQ(tables.TbPayment().DataMap().size(), 2u);
}

}  // namespace
}  // namespace Zun::Testing
