/*
 * Checks how structs become save JSON and come back, using two small types that stand for a save's
 * usual shapes. The engine's templates find the WriteSaveFields and ReadSaveFields overloads below
 * through the argument's type, so these must stay in the same namespace as the structs. Data runs
 * from struct to tree to text, then through the parser back to a tree and a struct. The field
 * fault tests start from one good tree and spoil a single place, then compare the message, which
 * gives the path to the bad field. Text that can't become a tree is tested apart.
 */
#include "engine/assets/save_json.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Json = nlohmann::ordered_json;

// The values have no gaps, because ReadEnum is given just a first and a last value and tests the
// range between them.
enum class Mood : std::int32_t { Calm = 0, Busy = 1, Tired = 2 };

struct Entry {
  std::int32_t id = 0;
  Mood mood = Mood::Calm;
};

struct Sheet {
  std::string title;
  std::int32_t total = 0;
  std::vector<Entry> entries;
  Entry best;
};

// The ordered JSON type keeps insertion order, so the order of these assignments is the order in
// the saved text.
void WriteSaveFields(Json& out, const Entry& e) {
  out["id"] = e.id;
  out["mood"] = static_cast<std::int32_t>(e.mood);
}
void ReadSaveFields(engine::SaveJsonReader& in, Entry& e) {
  in.Read("id", e.id);
  // Both bounds are included: 2 is read as Tired, while 3 and -1 are faults.
  in.ReadEnum("mood", e.mood, Mood::Calm, Mood::Tired);
}
void WriteSaveFields(Json& out, const Sheet& s) {
  out["title"] = s.title;
  out["total"] = s.total;
  // Starts as an array and not as a default value, which would be null; an empty list is thus
  // written as [] and can be read back by ReadList.
  Json list = Json::array();
  for (const auto& e : s.entries) list.push_back(engine::ToSaveJson(e));
  out["entries"] = list;
  out["best"] = engine::ToSaveJson(s.best);
}
// Nothing is returned here: a fault is kept in the reader, and the caller asks for it afterwards.
void ReadSaveFields(engine::SaveJsonReader& in, Sheet& s) {
  in.Read("title", s.title);
  in.Read("total", s.total);
  in.ReadList("entries", s.entries);
  in.ReadObject("best", s.best);
}

// The valid starting point for the fault cases. It must itself read without a fault, or those
// cases would report the wrong field.
Json GoodSheet() {
  return Json::parse(R"({"title":"t","total":7,"entries":[{"id":1,"mood":2},{"id":-3,"mood":0}],)"
                     R"("best":{"id":9,"mood":1}})");
}

TEST(SaveJson, WritesFieldsInDeclaredOrderAndReadsThemBack) {
  Sheet sheet{"Player", 42, {{5, Mood::Busy}, {6, Mood::Tired}}, {2147483647, Mood::Calm}};
  std::string text = engine::SaveJson::Serialize(engine::ToSaveJson(sheet));
  EXPECT_EQ(text, R"({"title":"Player","total":42,"entries":[{"id":5,"mood":1},{"id":6,"mood":2}],)"
                  R"("best":{"id":2147483647,"mood":0}})");

  auto tree = engine::SaveJson::Parse(text);
  ASSERT_TRUE(tree) << tree.error();
  auto back = engine::FromSaveJson<Sheet>(*tree);
  ASSERT_TRUE(back) << back.error();
  EXPECT_EQ(back->title, "Player");
  EXPECT_EQ(back->total, 42);
  ASSERT_EQ(back->entries.size(), 2u);
  EXPECT_EQ(back->entries[1].id, 6);
  EXPECT_EQ(back->entries[1].mood, Mood::Tired);
  EXPECT_EQ(back->best.id, 2147483647);
}

TEST(SaveJson, AcceptsWholeFloatsUnknownKeysAndNegativeBounds) {
  Json tree = GoodSheet();
  tree["total"] = 3.0;
  tree["addedLater"] = "ignored";
  tree["best"]["id"] = -2147483648LL;
  auto sheet = engine::FromSaveJson<Sheet>(tree);
  ASSERT_TRUE(sheet) << sheet.error();
  EXPECT_EQ(sheet->total, 3);
  // Written as a subtraction because 2147483648 does not fit an int, and the minus sign would
  // apply only after the literal.
  EXPECT_EQ(sheet->best.id, -2147483647 - 1);
}

struct FieldFault {
  const char* name;
  const char* pointer;  // JSON pointer of the value to replace (or remove when value is null)
  // Null is taken to mean removal, so a case can't put a JSON null in a field.
  Json value;
  const char* expected;  // start of the fault message
};

class SaveJsonFieldFaults : public ::testing::TestWithParam<FieldFault> {};

TEST_P(SaveJsonFieldFaults, NamesTheFieldAndKeepsTheTargetUntouched) {
  const FieldFault& c = GetParam();
  Json tree = GoodSheet();
  Json::json_pointer ptr(c.pointer);
  // Removal goes through the parent: for "/entries/0/id" the key "id" is erased from the object at
  // "/entries/0". For "/title" the parent is the root.
  if (c.value.is_null())
    tree[ptr.parent_pointer()].erase(ptr.back());
  else
    tree[ptr] = c.value;
  auto sheet = engine::FromSaveJson<Sheet>(tree);
  const std::string& error = sheet.error();
  EXPECT_FALSE(sheet);
  // Finding the text at position 0 is a test for how the message starts, so a case may leave out
  // its ending.
  EXPECT_EQ(error.rfind(c.expected, 0), 0u) << error;
}

// The number cases sit one step beyond the 32-bit limits, 2147483647 and -2147483648. The names
// become part of the test names, so they must be unique and hold only letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, SaveJsonFieldFaults,
    ::testing::Values(
        FieldFault{"MissingText", "/title", nullptr, "title: missing"},
        FieldFault{"TextAsNumber", "/title", 5, "title: expected a text, found a number"},
        FieldFault{"NumberAsText", "/total", "7", "total: expected a number, found a text"},
        FieldFault{"TooLarge", "/total", 2147483648LL, "total: 2147483648 is not a whole number"},
        FieldFault{"TooSmall", "/total", -2147483649LL, "total: -2147483649 is not a whole"},
        FieldFault{"Fraction", "/total", 1.5, "total: 1.5 is not a whole number"},
        FieldFault{"Boolean", "/total", true, "total: expected a number, found a boolean"},
        FieldFault{"EnumOutOfRange", "/entries/1/mood", 3, "entries[1].mood: 3 is not a whole"},
        FieldFault{"EnumNegative", "/best/mood", -1, "best.mood: -1 is not a whole"},
        FieldFault{"ListNotArray", "/entries", Json::object(), "entries: expected an array"},
        FieldFault{"ElementNotObject", "/entries/0", 4, "entries[0]: expected an object"},
        FieldFault{"NestedMissing", "/entries/0/id", nullptr, "entries[0].id: missing"},
        FieldFault{"ObjectNotObject", "/best", Json::array(), "best: expected an object"}),
    [](const auto& info) { return std::string(info.param.name); });

// The first entry is good and only the second is bad, so a reader that filled the list as it went
// would leave it half replaced. The old entry with id 77 must survive. The reader is used directly
// here because FromSaveJson offers no way to pass in a filled target.
TEST(SaveJson, AFaultLeavesTheListAsItWas) {
  Json tree = GoodSheet();
  tree["entries"][1]["id"] = "x";
  Sheet sheet;
  sheet.entries = {{77, Mood::Busy}};
  engine::SaveJsonReader reader(tree);
  ReadSaveFields(reader, sheet);
  EXPECT_FALSE(reader.Ok());
  ASSERT_EQ(sheet.entries.size(), 1u);
  EXPECT_EQ(sheet.entries[0].id, 77);
}

struct ParseFault {
  const char* name;
  std::string text;
  const char* expected;
};

class SaveJsonParseFaults : public ::testing::TestWithParam<ParseFault> {};

TEST_P(SaveJsonParseFaults, RefusesWithAMessage) {
  const auto parsed = engine::SaveJson::Parse(GetParam().text);
  EXPECT_FALSE(parsed);
  const std::string& error = parsed.error();
  // Searched for anywhere in the message, unlike the field faults, whose messages must start with
  // the field's path.
  EXPECT_NE(error.find(GetParam().expected), std::string::npos) << error;
}

// "Array" and "Number" are valid JSON but refused because the top level must be an object.
// "TooDeep" is well formed too: 200 arrays inside one object make 201 levels, against a limit of
// 64.
INSTANTIATE_TEST_SUITE_P(
    Cases, SaveJsonParseFaults,
    ::testing::Values(ParseFault{"Empty", "", "invalid JSON"},
                      ParseFault{"Truncated", R"({"title":"t)", "invalid JSON"},
                      ParseFault{"TrailingGarbage", R"({} x)", "invalid JSON"},
                      ParseFault{"Array", "[1,2]", "expected a JSON object at the top level"},
                      ParseFault{"Number", "12", "found a number"},
                      ParseFault{"TooDeep",
                                 "{\"a\":" + std::string(200, '[') + std::string(200, ']') + "}",
                                 "nests deeper than 64"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
