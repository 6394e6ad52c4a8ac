/*
 * Checks the tool that turns JSON table sources into binary tables and back, in memory, on single
 * files and on whole folders. The in-memory tests compare the built bytes, the dumped JSON or the
 * error text, while the folder tests run a build inside a scratch folder and then look at what is
 * left on disk. Results hold either a value or an error, so ok() is checked before a value is
 * read. Some folder tests take the shipped LEVEL binary as the expected output, so they also fail
 * when that file lags behind its source.
 */
#include "tools/tables/table_tool.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/scratch_folder.h"

namespace tools {
namespace {

namespace fs = std::filesystem;
using nlohmann::ordered_json;

std::string ReadAll(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The span only points into the string, so the string must outlive it and stay unchanged while it
// is in use; a temporary must not be kept this way.
std::span<const std::uint8_t> AsBytes(const std::string& s) {
  return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

// Both trees are only read from; what a test writes goes to its scratch folder.
const fs::path kSource = IF_SOURCE_DIR;
const fs::path kFixtures = fs::path(IF_TEST_DIR) / "tools" / "tables" / "fixtures";

// The shipped binaries are build products of the JSON sources; they must never drift apart
// (somebody editing a source and forgetting to rebuild, or patching a binary by hand).
TEST(TableToolTest, ShippedTablesMatchTheirSources) {
  std::vector<std::string> checked;
  for (const auto& item : fs::directory_iterator(kSource / "assets" / "tables")) {
    if (item.path().extension() != ".json") continue;
    const std::string name = item.path().stem().string();
    SCOPED_TRACE(name);
    // The file's stem selects the table type, so LEVEL.json is built as LEVEL, and a JSON file
    // whose stem names no table fails here.
    const auto type = TableTypeFromName(name);
    ASSERT_TRUE(type.has_value());
    auto built = TableTool::BuildBytes(ReadAll(item.path()), *type);
    ASSERT_TRUE(built.ok()) << built.error();
    const fs::path shipped = kSource / "assets" / "Resources" / "Data" / name;
    ASSERT_TRUE(fs::exists(shipped)) << "no shipped file for the source";
    // Compared inside EXPECT_TRUE so that a mismatch prints the rebuild hint rather than two runs
    // of binary bytes.
    EXPECT_TRUE(*built == ReadAll(shipped))
        << "rebuild with: idle-factory tables build assets/tables assets/Resources/Data";
    checked.push_back(name);
  }
  // A directory iterator gives entries in no set order, so the names are sorted before they meet
  // the fixed list.
  std::sort(checked.begin(), checked.end());
  // Catches a source that has vanished, which the loop alone would not notice. A new source must
  // be added to this list, and to the one in the dump test below.
  EXPECT_EQ(checked, (std::vector<std::string>{"GAME_CONSTANT", "ITEMS", "LEVEL"}));
}

TEST(TableToolTest, DumpOfAShippedTableIsItsSource) {
  for (const char* name : {"GAME_CONSTANT", "ITEMS", "LEVEL"}) {
    SCOPED_TRACE(name);
    auto dump = TableTool::DumpFile(kSource / "assets" / "Resources" / "Data" / name,
                                    *TableTypeFromName(name));
    ASSERT_TRUE(dump.ok()) << dump.error();
    // Parsing first makes whitespace irrelevant, but ordered_json compares objects member by
    // member in sequence, so a dump with its fields in another order still fails.
    EXPECT_EQ(ordered_json::parse(*dump),
              ordered_json::parse(
                  ReadAll(kSource / "assets" / "tables" / (std::string(name) + ".json"))));
  }
}

TEST(TableToolTest, EveryFieldKindSurvivesJsonToBytesToJson) {
  const std::string source = ReadAll(kFixtures / "GAME_CONSTANT.json");
  auto bytes = TableTool::BuildBytes(source, TableType::GAME_CONSTANT);
  ASSERT_TRUE(bytes.ok()) << bytes.error();
  auto dump = TableTool::DumpBytes(AsBytes(*bytes), TableType::GAME_CONSTANT);
  ASSERT_TRUE(dump.ok()) << dump.error();
  const auto json = ordered_json::parse(*dump);
  // Equal parsed values say nothing of how a number is spelt, so the raw dump is searched as well.
  // A float 0.1 widened to a double would come out as 0.10000000149011612.
  EXPECT_EQ(json, ordered_json::parse(source));
  // Shortest float text, entries in file order, absent texts as null.
  EXPECT_NE(dump->find("\"FLOAT_VALUE\": 0.1,"), std::string::npos) << *dump;
  EXPECT_EQ(json["Para"][1]["key"], 2);
  // Null can stand for a whole value, as in this entry, or for a single text inside a value, as in
  // the next; the round trip must keep the two apart.
  EXPECT_TRUE(json["Para"][1]["value"].is_null());
  EXPECT_TRUE(json["Para"][2]["value"]["DESCRIPTION"].is_null());
}

// Each row gives a source and a fragment its error must contain, mostly the path of the faulty
// element with indexes counted from 0.
TEST(TableToolTest, BadSourcesNameTheFault) {
  struct Case {
    const char* name;
    const char* json;
    const char* error;
  };
  const std::vector<Case> cases = {
      {"Syntax", "{\"Para\": [", "parse error"},
      {"NumberTooLargeForADouble", "{\"Para\": [1e999]}", "number overflow"},
      {"NoPara", "{}", "\"Para\""},
      {"ExtraRootMember", "{\"Para\": [], \"x\": 1}", "\"Para\""},
      {"ParaNotArray", "{\"Para\": {}}", "Para: expected an array"},
      {"EntryWithoutValue", "{\"Para\": [{\"key\": 1}]}", "Para[0]: expected an object"},
      {"KeyNotInteger", "{\"Para\": [{\"key\": \"1\", \"value\": null}]}",
       "Para[0].key: expected an integer"},
      {"KeyOutOfRange", "{\"Para\": [{\"key\": 2147483648, \"value\": null}]}",
       "Para[0].key: integer out"},
      {"UnknownField", "{\"Para\": [{\"key\": 1, \"value\": {\"ID\": 1, \"NAM\": \"x\"}}]}",
       "Para[0].value.NAM: unknown field"},
      {"TextNotString", "{\"Para\": [{\"key\": 1, \"value\": {\"ID\": 1, \"NAME\": 5}}]}",
       "Para[0].value.NAME: expected a text or null"},
      {"IntIsFloat", "{\"Para\": [{\"key\": 1, \"value\": {\"ID\": 1, \"INDEX\": 1.5}}]}",
       "Para[0].value.INDEX: expected an integer"},
      {"KeyDiffersFromId", "{\"Para\": [{\"key\": 1, \"value\": {\"ID\": 2}}]}",
       "Para[0]: key 1 differs from value.ID 2"},
      {"DuplicateKey", "{\"Para\": [{\"key\": 1, \"value\": null}, {\"key\": 1, \"value\": null}]}",
       "Para[1].key: duplicate key 1"},
      {"ValueNotObject", "{\"Para\": [{\"key\": 1, \"value\": []}]}",
       "Para[0].value: expected an object"},
      {"DuplicateMember",
       "{\"Para\": [{\"key\": 1, \"value\": {\"ID\": 1,\n\"NAME\": \"a\", \"NAME\": \"b\"}}]}",
       "line 2: the member \"NAME\" appears twice in one object"},
      {"DuplicateMemberSpeltWithAnEscape",
       "{\"Para\": [{\"key\": 1, \"value\": {\"ID\": 1, \"NAME\": \"a\", \"\\u004eAME\": \"b\"}}]}",
       "line 1: the member \"NAME\" appears twice"},
      {"DuplicateRootMember", "{\"Para\": [],\n\n \"Para\": []}",
       "line 3: the member \"Para\" appears twice"},
      // The level chain and the scenes must lead somewhere.
      {"NextIdNamesNoLevel",
       "{\"Para\": [{\"key\": 1, \"value\": {\"ID\": 1, \"NEXT_ID\": 99, \"SCENE\": \"Level1\"}}]}",
       "Para[0].value.NEXT_ID: names no level (99)"},
      {"SceneIsAPath",
       "{\"Para\": [{\"key\": 1, \"value\": {\"ID\": 1, \"SCENE\": \"/etc/passwd\"}}]}",
       "Para[0].value.SCENE: \"/etc/passwd\" is not the name of a scene"},
      {"SceneLeavesItsFolder",
       "{\"Para\": [{\"key\": 1, \"value\": {\"ID\": 1, \"SCENE\": \"../scenes/Level1\"}}]}",
       "Para[0].value.SCENE: \"../scenes/Level1\" is not the name"},
      {"SceneNotShipped",
       "{\"Para\": [{\"key\": 1, \"value\": {\"ID\": 1, \"SCENE\": \"Level9\"}}]}",
       "Para[0].value.SCENE: \"Level9\" is not the name"},
      {"NoScene", "{\"Para\": [{\"key\": 1, \"value\": {\"ID\": 1}}]}",
       "Para[0].value.SCENE: \"\" is not the name"},
  };
  // The checks in the loop are not fatal, so one failing row does not hide the others; the trace
  // names the row.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Built as LEVEL because the last rows need its NEXT_ID and SCENE rules. Many earlier rows
    // have no SCENE either, yet the error must still name the fault they were written for.
    auto result = TableTool::BuildBytes(c.json, TableType::LEVEL);
    EXPECT_FALSE(result.ok());
    EXPECT_NE(result.error().find(c.error), std::string::npos) << result.error();
  }
}

TEST(TableToolTest, BadArrayElementsNameTheElement) {
  // 1e39 fits a double but exceeds the largest float, about 3.4e38, so it parses and is refused
  // only as a float. In [1, "2"] the bad element is the second, hence index [1].
  const std::vector<std::pair<const char*, const char*>> cases = {
      {"\"INT_ARRAY\": [1, \"2\"]", "Para[0].value.INT_ARRAY[1]: expected an integer"},
      {"\"FLOAT_ARRAY\": [1e39]", "Para[0].value.FLOAT_ARRAY[0]: number out of float range"},
      {"\"STRING_ARRAY\": [\"a\", 3]", "Para[0].value.STRING_ARRAY[1]: expected a text"},
      {"\"INT_ARRAY\": 1", "Para[0].value.INT_ARRAY: expected an array"},
  };
  for (const auto& [field, error] : cases) {
    SCOPED_TRACE(field);
    // Wraps the field in an otherwise valid entry: "INT_ARRAY": 1 becomes {"Para": [{"key": 1,
    // "value": {"ID": 1, "INT_ARRAY": 1}}]}.
    const std::string json =
        std::string("{\"Para\": [{\"key\": 1, \"value\": {\"ID\": 1, ") + field + "}}]}";
    auto result = TableTool::BuildBytes(json, TableType::GAME_CONSTANT);
    EXPECT_FALSE(result.ok());
    EXPECT_NE(result.error().find(error), std::string::npos) << result.error();
  }
}

// A scratch folder per test, removed afterwards.
class TableToolDirTest : public ::testing::Test {
 protected:
  // Makes only the source folder, so a test can see whether the build creates the output folder.
  void SetUp() override { fs::create_directories(dir_ / "src"); }
  // The parent folder must exist already: opening a file in a missing one fails without an
  // exception, and the text would be lost unnoticed.
  void Write(const fs::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary) << text;
  }
  // Must stay above dir_, whose initialiser reads its path.
  testing_support::ScratchFolder scratch_{"table_tool_test"};
  fs::path dir_ = scratch_.path();
};

TEST_F(TableToolDirTest, BuildWritesEveryTableAndNoTemporaryFiles) {
  fs::copy_file(kSource / "assets" / "tables" / "LEVEL.json", dir_ / "src" / "LEVEL.json");
  fs::copy_file(kFixtures / "GAME_CONSTANT.json", dir_ / "src" / "GAME_CONSTANT.json");
  // A file without the .json extension is passed over, unlike an unknown .json name, which stops
  // the build.
  Write(dir_ / "src" / "notes.txt", "not a source");
  auto written = TableTool::BuildDir(dir_ / "src", dir_ / "out" / "Data");
  ASSERT_TRUE(written.ok()) << written.error();
  // LEVEL was copied in first but is expected second: the returned list is in name order, not in
  // the order the files were made.
  EXPECT_EQ(*written, (std::vector<fs::path>{dir_ / "out" / "Data" / "GAME_CONSTANT",
                                                   dir_ / "out" / "Data" / "LEVEL"}));
  EXPECT_EQ(ReadAll(dir_ / "out" / "Data" / "LEVEL"),
            ReadAll(kSource / "assets" / "Resources" / "Data" / "LEVEL"));
  // A count of two, together with the two names above, leaves no room for a leftover temporary
  // file.
  std::size_t files = 0;
  for ([[maybe_unused]] const auto& item : fs::directory_iterator(dir_ / "out" / "Data")) ++files;
  EXPECT_EQ(files, 2u);
}

// ITEMS comes before LEVEL in name order, so a tool that wrote each table as soon as it was built
// would already have replaced the old ITEMS when LEVEL failed.
TEST_F(TableToolDirTest, OneBadSourceWritesNothing) {
  fs::create_directories(dir_ / "out");
  Write(dir_ / "out" / "ITEMS", "old items");
  Write(dir_ / "src" / "ITEMS.json", "{\"Para\": []}");
  Write(dir_ / "src" / "LEVEL.json", "{\"Para\": [{\"key\": 1, \"value\": {\"ID\": \"x\"}}]}");
  auto written = TableTool::BuildDir(dir_ / "src", dir_ / "out");
  ASSERT_FALSE(written.ok());
  // The whole text is compared: the entry has no SCENE either, but only the wrong type of ID is
  // reported.
  EXPECT_EQ(written.error(),
            (dir_ / "src" / "LEVEL.json").string() + ": Para[0].value.ID: expected an integer");
  EXPECT_EQ(ReadAll(dir_ / "out" / "ITEMS"), "old items");
  EXPECT_FALSE(fs::exists(dir_ / "out" / "LEVEL"));
}

TEST(TableToolTest, EqualNamesInSeparateObjectsOrInsideTextsAreNoDuplicates) {
  // The first NAME holds the text a", "NAME": { and the second [{"ID", so a duplicate check that
  // took quotes or brackets inside texts for structure would see a repeated member or lose its
  // depth. The members key, value, ID, NAME and SCENE also recur across the two entries, which is
  // allowed.
  const char* json =
      "{\"Para\": [{\"key\": 1, \"value\": {\"ID\": 1, \"NAME\": \"a\\\", \\\"NAME\\\": {\", "
      "\"SCENE\": \"Level1\"}},\n"
      "           {\"key\": 2, \"value\": {\"ID\": 2, \"NAME\": \"[{\\\"ID\\\"\", "
      "\"SCENE\": \"Level1\"}}]}";
  auto result = TableTool::BuildBytes(json, TableType::LEVEL);
  EXPECT_TRUE(result.ok()) << result.error();
}

TEST_F(TableToolDirTest, ADuplicateMemberIsRefusedNamingTheFileAndLine) {
  fs::create_directories(dir_ / "out");
  Write(dir_ / "out" / "LEVEL", "old level");
  Write(dir_ / "src" / "LEVEL.json",
        "{\"Para\": [\n  {\"key\": 1, \"value\": {\n    \"ID\": 1,\n    \"SCENE\": \"Level1\",\n"
        "    \"SCENE\": \"Level2\"}}]}");
  auto written = TableTool::BuildDir(dir_ / "src", dir_ / "out");
  ASSERT_FALSE(written.ok());
  EXPECT_EQ(written.error(), (dir_ / "src" / "LEVEL.json").string() +
                               ": line 5: the member \"SCENE\" appears twice in one object");
  EXPECT_EQ(ReadAll(dir_ / "out" / "LEVEL"), "old level");
}

TEST_F(TableToolDirTest, BuildRefusesUnknownSourcesAndMissingFolders) {
  Write(dir_ / "src" / "LEVELS.json", "{\"Para\": []}");
  auto unknown = TableTool::BuildDir(dir_ / "src", dir_ / "out");
  ASSERT_FALSE(unknown.ok());
  EXPECT_NE(unknown.error().find("LEVELS.json: not a table name"), std::string::npos);
  // The refusal must come before the output folder is created.
  EXPECT_FALSE(fs::exists(dir_ / "out"));

  auto missing = TableTool::BuildDir(dir_ / "nowhere", dir_ / "out");
  ASSERT_FALSE(missing.ok());
  EXPECT_NE(missing.error().find("nowhere"), std::string::npos);
}

TEST_F(TableToolDirTest, DumpErrorsNameTheFile) {
  auto missing = TableTool::DumpFile(dir_ / "none", TableType::LEVEL);
  ASSERT_FALSE(missing.ok());
  EXPECT_EQ(missing.error(), (dir_ / "none").string() + ": cannot read the file");

  // The same four bytes twice, eight in all; the error is expected to name byte 8, the end of the
  // input.
  Write(dir_ / "LEVEL", std::string("\x0A\x02\x08\x05\x0A\x02\x08\x05", 8));
  auto bad = TableTool::DumpFile(dir_ / "LEVEL", TableType::LEVEL);
  ASSERT_FALSE(bad.ok());
  EXPECT_EQ(bad.error(), (dir_ / "LEVEL").string() +
                           ": not a valid LEVEL table: duplicate key 5 in LEVEL at byte 8");
}

TEST_F(TableToolDirTest, ATableThatCannotBeReplacedLeavesTheWholeOldSet) {
  // The subfolder keeps LEVEL from being empty, so it cannot simply be renamed over or removed as
  // an empty folder.
  fs::create_directories(dir_ / "out" / "LEVEL" / "inside");  // a folder where LEVEL goes
  Write(dir_ / "out" / "ITEMS", "old items");
  fs::copy_file(kSource / "assets" / "tables" / "ITEMS.json", dir_ / "src" / "ITEMS.json");
  fs::copy_file(kSource / "assets" / "tables" / "LEVEL.json", dir_ / "src" / "LEVEL.json");
  auto written = TableTool::BuildDir(dir_ / "src", dir_ / "out");
  ASSERT_FALSE(written.ok());
  EXPECT_EQ(written.error(), (dir_ / "out" / "LEVEL").string() + ": cannot replace: not a regular file");
  // ITEMS itself could have been replaced, so the obstacle at LEVEL must be found before any table
  // changes, or the change undone.
  EXPECT_EQ(ReadAll(dir_ / "out" / "ITEMS"), "old items");
  std::size_t entries = 0;
  for ([[maybe_unused]] const auto& item : fs::directory_iterator(dir_ / "out")) ++entries;
  EXPECT_EQ(entries, 2u);  // no staging folder is left behind
}

TEST_F(TableToolDirTest, SymlinksInTheOutputFolderAreReplacedNeverFollowed) {
  fs::create_directories(dir_ / "out");
  Write(dir_ / "outside", "outside");
  // Both links lead to a file outside the output folder, one under the table's own name and one
  // under a name beside it. A build that opened either for writing would overwrite that file.
  fs::create_symlink(dir_ / "outside", dir_ / "out" / "LEVEL");
  fs::create_symlink(dir_ / "outside", dir_ / "out" / "LEVEL.building");
  fs::copy_file(kSource / "assets" / "tables" / "LEVEL.json", dir_ / "src" / "LEVEL.json");
  auto written = TableTool::BuildDir(dir_ / "src", dir_ / "out");
  ASSERT_TRUE(written.ok()) << written.error();
  EXPECT_EQ(ReadAll(dir_ / "outside"), "outside");
  // is_symlink looks at the entry itself, so this proves the link was replaced by a file and not
  // merely that its target reads correctly.
  EXPECT_FALSE(fs::is_symlink(dir_ / "out" / "LEVEL"));
  EXPECT_EQ(ReadAll(dir_ / "out" / "LEVEL"),
            ReadAll(kSource / "assets" / "Resources" / "Data" / "LEVEL"));
}

TEST_F(TableToolDirTest, ControlCharactersInAKeyStayInsideTheOneErrorLine) {
  // JSON decodes the key to x, a line break, an escape character and [2J. Printed raw, it would
  // split the error over two lines and send the terminal a clear-screen sequence.
  Write(dir_ / "src" / "LEVEL.json",
        "{\"Para\": [{\"key\": 1, \"value\": {\"ID\": 1, \"x\\n\\u001b[2J\": 1}}]}");
  auto written = TableTool::BuildDir(dir_ / "src", dir_ / "out");
  ASSERT_FALSE(written.ok());
  EXPECT_EQ(written.error().find('\n'), std::string::npos) << written.error();
  EXPECT_EQ(written.error().find('\x1b'), std::string::npos) << written.error();
  // The doubled backslashes are single ones in the message, which therefore shows \n and \x1b as
  // visible characters.
  EXPECT_NE(written.error().find("Para[0].value.x\\n\\x1b[2J: unknown field"), std::string::npos)
      << written.error();
}

// Includes ITEMS_TYPE, which is a table type although the shipped sources listed above have no
// file for it.
TEST(TableToolNamesTest, TypeNamesRoundTrip) {
  for (auto type :
       {TableType::GAME_CONSTANT, TableType::ITEMS, TableType::ITEMS_TYPE, TableType::LEVEL})
    EXPECT_EQ(TableTypeFromName(ToString(type)), type);
  // Names match by exact case, so a source called level.json is not taken for LEVEL.
  EXPECT_FALSE(TableTypeFromName("level").has_value());
}

}  // namespace
}  // namespace tools
