// Scene files: every bad file is refused with one line naming the file, the object and the
// field, and nothing of it is created; good files round-trip through a dump.
#include <gtest/gtest.h>

#include "engine/assets/scene_loader.h"
#include "engine/core/object.h"
#include "engine/core/scene_manager.h"
#include "support/recording_component.h"
#include "support/runtime_fixture.h"

namespace {

struct BadScene {
  // Relative to kDir, which the test puts in front of it.
  const char* file;
  const char* expected;  // the line, after the file path
  // Only our own part of the line is pinned: the rest is the JSON library's wording.
  bool prefixOnly = false;
};

class SceneLoaderTest : public testing_support::RuntimeTest {
 protected:
  void SetUp() override {
    // The base set-up comes first, then the test components are registered. The scene files name
    // types such as Recorder and Copier, which would otherwise be refused as unknown.
    RuntimeTest::SetUp();
    testing_support::RegisterTestComponents();
  }
};

class BadSceneTest : public SceneLoaderTest, public ::testing::WithParamInterface<BadScene> {};

// The macro must expand to a string literal, since it is joined to the rest at compile time. The
// closing slash lets file names be appended directly.
const std::string kDir = IF_TEST_DIR "/engine/assets/bad_scenes/";

}  // namespace

// Nothing created is checked in three ways: the number of live objects is back where it was, no
// scene was added, and the journal of the test components is empty, so none of them recorded a
// call.
TEST_P(BadSceneTest, IsRefusedWithOneLineAndNothingIsCreated) {
  const BadScene& c = GetParam();
  std::size_t liveBefore = engine::ObjectRegistry::LiveCount();
  auto result = engine::Scenes().LoadScene(kDir + c.file, engine::LoadSceneMode::Additive);
  EXPECT_FALSE(result);
  const std::string expected = kDir + c.file + ": " + c.expected;
  if (c.prefixOnly)
    EXPECT_EQ(result.error().substr(0, expected.size()), expected);
  else
    EXPECT_EQ(result.error(), expected);
  // Holds even for names with line breaks in them, since those are written out as \n in the
  // message.
  EXPECT_EQ(result.error().find('\n'), std::string::npos);
  EXPECT_EQ(engine::ObjectRegistry::LiveCount(), liveBefore);
  EXPECT_EQ(engine::Scenes().sceneCount(), 0);
  EXPECT_TRUE(testing_support::Journal::Lines().empty());
}

// Objects are named by their path from the root, such as "A/B"; one without a name goes by its
// index from zero, as in objects[1]. 1e999 fails in the parser because a double ends near 1.8e308.
// A template cycle is listed from the template onwards: when A copies B and B copies A, the fault
// on A reads B -> A -> B. An object below its own template also makes a cycle, since copying
// Machine copies Machine/Head and its Copier along with it.
INSTANTIATE_TEST_SUITE_P(
    Files, BadSceneTest,
    ::testing::Values(
        BadScene{"broken_json.json", "invalid JSON: parse error at line 1, column 28: ", true},
        BadScene{"huge_number.json", "invalid JSON: number overflow parsing '1e999'"},
        BadScene{"unknown_component.json", "object \"Factory/Truck1\": field \"components[0]\": unknown component type \"NoSuchThing\""},
        BadScene{"wrong_field_type.json", "object \"Player\": field \"Recorder.label\": expected a text"},
        BadScene{"unknown_field.json", "object \"Player\": field \"Recorder.speed\": unknown field"},
        BadScene{"dangling_reference.json", "object \"A/B\": field \"Recorder.other\": no object at path \"A/Nowhere\""},
        BadScene{"missing_name.json", "object \"objects[1]\": field \"name\": every object needs a non-empty text name"},
        BadScene{"bad_position.json", "object \"A\": field \"transform.position\": expected a list of 3 numbers"},
        BadScene{"bad_layer.json", "object \"A\": field \"layer\": expected a whole number 0..31"},
        BadScene{"no_objects.json", "a scene file is an object with a list \"objects\""},
        // Names and keys holding control characters are quoted with them written out.
        BadScene{"control_name.json",
                 "object \"Bad\\nLine\\x1b[31m\": field \"components[0]\": unknown component type \"NoSuchThing\""},
        BadScene{"control_key.json", "unknown key \"evil\\r\\nkey\\u009b\""},
        BadScene{"wrong_component_for_ref.json",
                 "object \"B\": field \"Recorder.peer\": the referenced object has no matching component"},
        BadScene{"far_position.json", "object \"A\": field \"transform.position\": numbers must lie within ±1e+06"},
        BadScene{"huge_rotation.json", "object \"A\": field \"transform.rotation\": numbers must lie within ±1e+06"},
        BadScene{"float_overflow.json", "object \"A\": field \"transform.scale\": numbers must be finite"},
        BadScene{"layer_wraps.json", "object \"A\": field \"layer\": expected a whole number 0..31"},
        BadScene{"int_field_wraps.json", "object \"A\": field \"Copier.count\": number out of range"},
        BadScene{"template_is_itself.json", "object \"Machine\": field \"Copier.templ\": the template copies itself when it is copied: Machine -> Machine"},
        BadScene{"template_is_an_ancestor.json", "object \"Machine/Head\": field \"Copier.templ\": the template copies itself when it is copied: Machine -> Machine"},
        BadScene{"templates_copy_each_other.json", "object \"A\": field \"Copier.templ\": the template copies itself when it is copied: B -> A -> B"}));

TEST_F(SceneLoaderTest, AMissingFileNamesIt) {
  auto result = engine::Scenes().LoadScene(kDir + "absent.json");
  EXPECT_EQ(result.error(), kDir + "absent.json: cannot open the scene file");
}

// Loads a scene, dumps it, builds a second scene from the dump and dumps that. Only the objects
// lists are compared, so anything else a dump holds lies outside this check.
TEST_F(SceneLoaderTest, ADumpReadsBackToTheSameDump) {
  auto result = engine::Scenes().LoadScene(IF_TEST_DIR "/engine/core/fixtures/scenes/Small.json");
  ASSERT_TRUE(result) << result.error();
  engine::Json dump = engine::SceneLoader::Dump(**result);
  auto again = engine::SceneLoader::FromJson(dump, "dump.json", "Again");
  ASSERT_TRUE(again) << again.error();
  EXPECT_EQ(engine::SceneLoader::Dump(**again).at("objects"), dump.at("objects"));
  const auto& child = dump["objects"][0]["children"][0];
  // A reference to an object is dumped as its path alone, while one to a component is an object
  // that also names the component's type.
  EXPECT_EQ(child["components"][0]["fields"]["other"], "Root");
  EXPECT_EQ(child["components"][0]["fields"]["peer"]["type"], "Recorder");
}

namespace {

// `depth` objects named "n", each the only child of the one before.
engine::Json NestedScene(int depth) {
  // Built from the inside out: this is the deepest object, and each of the depth - 1 rounds wraps
  // it in a new parent. A depth of 3 takes two rounds. Moving the object in avoids copying the
  // whole tree again at every level, which matters at a depth of 20000.
  engine::Json object = {{"name", "n"}};
  for (int i = 1; i < depth; ++i)
    object = engine::Json{{"name", "n"}, {"children", engine::Json::array({std::move(object)})}};
  return engine::Json{{"objects", engine::Json::array({std::move(object)})}};
}

// The path of the object at the given depth, counted from 1 for the root: a depth of 3 gives
// "n/n/n".
std::string NestedPath(int depth) {
  std::string path = "n";
  for (int i = 1; i < depth; ++i) path += "/n";
  return path;
}

}  // namespace

TEST_F(SceneLoaderTest, ObjectsNestUpToTheLimitAndDeeperFilesAreRefusedWithTheObjectNamed) {
  const int limit = engine::SceneLoader::kMaxDepth;
  auto atLimit = engine::SceneLoader::FromJson(NestedScene(limit), "deep.json", "Deep");
  EXPECT_TRUE(atLimit) << atLimit.error();
  // The object named is the last one allowed, whose children would go too deep, so the same text
  // fits every depth beyond the limit. The 128 is spelled out here and must be changed together
  // with kMaxDepth.
  const std::string refusal = "deep.json: object \"" + NestedPath(limit) +
                              "\": field \"children\": objects nest deeper than 128 levels";
  for (int depth : {limit + 1, 20000}) {  // the second overflowed the stack before the limit
    auto deeper = engine::SceneLoader::FromJson(NestedScene(depth), "deep.json", "Deep");
    EXPECT_FALSE(deeper);
    EXPECT_EQ(deeper.error(), refusal) << "at depth " << depth;
  }
}

// The counterpart of the refused templates. A template may hang below its copier, because copying
// Machine/Good does not copy Machine's own Copier, and templates may name further templates as
// long as the chain ends.
TEST_F(SceneLoaderTest, TemplatesThatDoNotHoldTheirCopierLoad) {
  // A machine whose good hangs below it, and a chain A -> B -> C that does not come back.
  const engine::Json doc = engine::Json::parse(R"({"objects": [
    {"name": "Machine", "components": [{"type": "Copier", "fields": {"templ": "Machine/Good"}}],
     "children": [{"name": "Good"}]},
    {"name": "A", "components": [{"type": "Copier", "fields": {"templ": "B"}}]},
    {"name": "B", "components": [{"type": "Copier", "fields": {"templ": "C"}}]},
    {"name": "C"}]})");
  auto build = engine::SceneLoader::FromJson(doc, "templates.json", "Templates");
  EXPECT_TRUE(build) << build.error();
}
