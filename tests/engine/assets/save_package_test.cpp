/*
 * Saves, damages and loads a small record through SavePackage, checking both the result handed
 * back and the bytes left on disk. A record goes through its field functions into JSON, is sealed
 * with the settings' password unless encoding is off, and lands in a file named by its identifier;
 * loading takes the same path backwards. A load ends as an error, as no record or as a record, and
 * the tests keep these apart. The data folder, key cache and files listener are shared by the
 * whole process, so a test that depends on one sets it first.
 */
#include "engine/assets/save_package.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/assets/resources.h"
#include "engine/assets/save_cipher.h"
#include "engine/log/log.h"
#include "engine/system/files.h"
#include "support/runtime_fixture.h"
#include "support/scratch_folder.h"

namespace {

namespace fs = std::filesystem;
using engine::SavePackage;
using engine::SaveSettings;
using Json = nlohmann::ordered_json;

struct Note {
  std::string owner;
  std::int32_t score = 0;
};

// Found by argument-dependent lookup on Note, so both field functions must stay in Note's
// namespace. The JSON type keeps insertion order and tests compare the exact stored text, so owner
// must be written before score.
void WriteSaveFields(Json& out, const Note& n) {
  out["owner"] = n.owner;
  out["score"] = n.score;
}
// Each key travels with its target, which lets a bad value be reported by field, as in "score:
// expected a number".
void ReadSaveFields(engine::SaveJsonReader& in, Note& n) {
  in.Read("owner", n.owner);
  in.Read("score", n.score);
}

// The note a load gave; a failed test and an empty note when there was none.
Note LoadedNote(std::string_view identifier, const SaveSettings& settings) {
  engine::SaveLoad<Note> loaded = SavePackage::Load<Note>(identifier, settings);
  // The outer test catches a failed load, the inner one a load that worked but found no record.
  // ADD_FAILURE does not stop the caller, hence the empty note to go on with.
  if (!loaded || !*loaded) {
    ADD_FAILURE() << "no note loaded from " << identifier << ": " << loaded.error();
    return {};
  }
  return **loaded;
}

std::string ReadBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  // Stream buffer iterators take every byte as it is, whitespace included. A file that cannot be
  // opened reads as an empty string.
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Does not create folders: a test that writes before any save has to make the data folder itself.
void WriteBytes(const fs::path& file, const std::string& bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << bytes;
}

// The order of a directory walk is unspecified, so callers expecting more than one name sort the
// result first.
std::vector<std::string> FolderListing(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder))
    names.push_back(entry.path().filename().string());
  return names;
}

// Each test gets its own empty persistent data folder and a quiet log.
class SavePackageTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::LogStream::SetConsoleEnabled(false); }
  void TearDown() override { engine::LogStream::SetConsoleEnabled(true); }
  // The error lines logged so far.
  std::vector<std::string> Errors() const { return log_.Messages(engine::LogType::Error); }

  fs::path File(const std::string& name) const { return folder_ / name; }

  // Absent at first: loading must not create it.
  testing_support::ScratchFolder scratch_{"if_save_pkg", false};
  // Members are built in declaration order: this reads scratch_, and dataFolder_ below takes this
  // path, so the three must keep their order.
  fs::path folder_ = scratch_.path();
  testing_support::ScopedDataFolder dataFolder_{folder_};
  testing_support::LogRecorder log_;
  SaveSettings settings_;
};

TEST_F(SavePackageTest, RoundTripsARecordThroughASealedFile) {
  ASSERT_TRUE(SavePackage::Save("slot", Note{"Ann", 31}, settings_));
  std::string stored = ReadBytes(File("slot"));
  // Searching backwards from position 0 can only match at the start, so a result of 0 means
  // "begins with the prefix".
  EXPECT_EQ(stored.rfind(engine::SaveCipher::kPrefix, 0), 0u);
  // Looks for the record's text with its quotes: a short word alone turns up in the sealed
  // text by chance now and then (about once in a thousand saves).
  EXPECT_EQ(stored.find(R"("owner")"), std::string::npos)
      << "the record must not be stored in clear";
  EXPECT_EQ(stored.find(R"("Ann")"), std::string::npos) << "the record must not be stored in clear";

  auto loaded = SavePackage::Load<Note>("slot", settings_);
  ASSERT_TRUE(loaded && *loaded) << loaded.error();
  EXPECT_EQ((*loaded)->owner, "Ann");
  EXPECT_EQ((*loaded)->score, 31);

  // The same file read without a record type, which shows the stored keys and their order.
  auto tree = SavePackage::LoadJsonTree("slot", settings_);
  ASSERT_TRUE(tree && *tree) << tree.error();
  EXPECT_EQ(engine::SaveJson::Serialize(**tree), R"({"owner":"Ann","score":31})");
  EXPECT_TRUE(Errors().empty());
}

// Both first saves hold the same note under the same password, so only fresh sealing can make
// their bytes differ.
TEST_F(SavePackageTest, SavingAgainReplacesTheCopyAndSealsItFreshly) {
  ASSERT_TRUE(SavePackage::Save("slot", Note{"Ann", 1}, settings_));
  std::string first = ReadBytes(File("slot"));
  ASSERT_TRUE(SavePackage::Save("slot", Note{"Ann", 1}, settings_));
  EXPECT_NE(ReadBytes(File("slot")), first) << "every write needs its own nonce";
  ASSERT_TRUE(SavePackage::Save("slot", Note{"Bob", 2}, settings_));
  EXPECT_EQ(LoadedNote("slot", settings_).owner, "Bob");
}

TEST_F(SavePackageTest, WithEncodingOffStoresPlainJson) {
  settings_.encode = false;
  ASSERT_TRUE(SavePackage::Save("plain", Note{"Cy", -4}, settings_));
  EXPECT_EQ(ReadBytes(File("plain")), R"({"owner":"Cy","score":-4})");
  EXPECT_EQ(LoadedNote("plain", settings_).score, -4);

  // The reader's setting decides which form is accepted. Plain JSON is not recognised and let
  // through when encoding is on.
  settings_.encode = true;
  auto sealedReader = SavePackage::Load<Note>("plain", settings_);
  EXPECT_FALSE(sealedReader) << "clear text must not pass as sealed";
}

// An absent copy is a successful load holding an empty optional. Callers can therefore start
// afresh without mistaking a damaged save for a missing one.
TEST_F(SavePackageTest, MissingFileOrFolderIsNoRecordAndNoError) {
  auto loaded = SavePackage::Load<Note>("nothing", settings_);
  ASSERT_TRUE(loaded) << loaded.error();
  EXPECT_FALSE(*loaded);
  EXPECT_FALSE(fs::exists(folder_)) << "loading must not create the folder";
  EXPECT_TRUE(Errors().empty());
}

TEST_F(SavePackageTest, WrongPasswordFailsAndLeavesTheFile) {
  ASSERT_TRUE(SavePackage::Save("slot", Note{"Ann", 3}, settings_));
  std::string before = ReadBytes(File("slot"));
  // A copy of the settings with only the password changed, so the password alone must cause the
  // failure.
  SaveSettings other = settings_;
  other.password = "another-one";
  auto loaded = SavePackage::Load<Note>("slot", other);
  EXPECT_FALSE(loaded);
  EXPECT_NE(loaded.error().find("authentication failed"), std::string::npos) << loaded.error();
  EXPECT_EQ(ReadBytes(File("slot")), before);
}

// One way to spoil a stored copy: apply turns the good bytes into bad ones, and expected is a
// fragment the load's error must contain. The name becomes part of the test's name, so it must be
// unique and use only characters gtest accepts there.
struct Damage {
  const char* name;
  std::string (*apply)(const std::string& good);
  const char* expected;
};

std::string FlipCipherByte(const std::string& good) {
  std::string bad = good;
  char& c = bad[bad.size() / 2];
  // Puts in 'A', or 'B' where an 'A' already stood, so the byte always changes yet stays a base64
  // letter. Decoding still works and the fault surfaces at authentication.
  c = c == 'A' ? 'B' : 'A';
  return bad;
}
std::string FlipPrefixVersion(const std::string& good) {
  // Replaces the four characters "IFS1" and keeps the colon and everything after it, so only the
  // version differs.
  return "IFS9" + good.substr(4);
}
std::string Truncate(const std::string& good) {
  // Eight characters are two whole base64 groups, or six bytes. The rest still decodes, so the
  // loss is found by authentication and not by the decoder.
  return good.substr(0, good.size() - 8);
}
std::string TruncateHard(const std::string& good) {
  // Keeps the five characters of "IFS1:" and 40 of base64, which decode to 30 bytes: too few for a
  // sealed text, so this is reported as truncated before any authentication.
  return good.substr(0, 5 + 40);
}
std::string Garbage(const std::string&) {
  // The explicit length is needed to take in the literal's closing zero: 2 + 9 + 1 characters make
  // 12, and the zero byte is the 13th.
  return std::string("\x01\xff garbage \x7f", 13);
}
std::string Empty(const std::string&) {
  return {};
}
std::string NotBase64(const std::string&) {
  return "IFS1:***not base64***";
}
std::string PlainJson(const std::string&) {
  return R"({"owner":"Eve","score":1})";
}

class SavePackageDamage : public SavePackageTest, public ::testing::WithParamInterface<Damage> {};

// Runs once for each Damage. The error must begin with the file's full path, be logged exactly
// once, and leave the damaged bytes as they were, so that the copy can still be set aside or
// examined.
TEST_P(SavePackageDamage, IsAnErrorOfThatCopyAndTheFileStaysAsItIs) {
  ASSERT_TRUE(SavePackage::Save("slot", Note{"Ann", 3}, settings_));
  std::string bad = GetParam().apply(ReadBytes(File("slot")));
  WriteBytes(File("slot"), bad);

  auto loaded = SavePackage::Load<Note>("slot", settings_);
  EXPECT_FALSE(loaded);
  EXPECT_EQ(loaded.error().rfind(File("slot").string() + ": ", 0), 0u) << loaded.error();
  EXPECT_NE(loaded.error().find(GetParam().expected), std::string::npos) << loaded.error();
  EXPECT_EQ(ReadBytes(File("slot")), bad);
  ASSERT_EQ(Errors().size(), 1u);
  EXPECT_NE(Errors()[0].find(loaded.error()), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SavePackageDamage,
    ::testing::Values(Damage{"FlippedByte", FlipCipherByte, "authentication failed"},
                      Damage{"OtherVersion", FlipPrefixVersion, "unsupported format version"},
                      Damage{"TruncatedTail", Truncate, "authentication failed"},
                      Damage{"TruncatedHard", TruncateHard, "truncated"},
                      Damage{"Garbage", Garbage, "unknown format"},
                      Damage{"EmptyFile", Empty, "unknown format"},
                      Damage{"NotBase64", NotBase64, "not valid base64"},
                      Damage{"ClearText", PlainJson, "unknown format"}),
    [](const auto& info) { return std::string(info.param.name); });

// Covers faults that come after unsealing. The text is sealed with the right password, so
// authentication passes and the record's fields or the JSON parser must object.
TEST_F(SavePackageTest, SealedTextThatIsNotTheRecordIsAnErrorNamingTheField) {
  ASSERT_TRUE(
      SavePackage::SaveJsonTree("slot", Json{{"owner", "Ann"}, {"score", "high"}}, settings_));
  auto loaded = SavePackage::Load<Note>("slot", settings_);
  EXPECT_FALSE(loaded);
  EXPECT_NE(loaded.error().find("score: expected a number"), std::string::npos) << loaded.error();

  // A sealed text whose content is not JSON at all.
  auto sealedNonsense = engine::SaveCipher::Seal("not json", settings_.password);
  ASSERT_TRUE(sealedNonsense) << sealedNonsense.error();
  WriteBytes(File("slot"), *sealedNonsense);
  loaded = SavePackage::Load<Note>("slot", settings_);
  EXPECT_NE(loaded.error().find("invalid JSON"), std::string::npos) << loaded.error();
}

TEST_F(SavePackageTest, LoggingOfFaultsFollowsTheSettingAndNeverShowsThePassword) {
  // The fixture's folder does not exist yet and WriteBytes would not make it.
  fs::create_directories(folder_);
  WriteBytes(File("slot"), "junk");
  settings_.logErrors = false;
  EXPECT_FALSE(SavePackage::Load<Note>("slot", settings_));
  EXPECT_TRUE(Errors().empty());
  settings_.logErrors = true;
  settings_.password = "Secret-Phrase!";
  EXPECT_FALSE(SavePackage::Load<Note>("slot", settings_));
  // A count of one covers both loads: the first, with logging off, added nothing, and the second
  // added a single line.
  ASSERT_EQ(Errors().size(), 1u);
  EXPECT_EQ(Errors()[0].find("Secret-Phrase!"), std::string::npos);
}

TEST_F(SavePackageTest, WriteCreatesTheFolderAndLeavesNoTemporaryFile) {
  // Neither "a" nor "b" exists, so the first save has to create the whole chain of folders. The
  // second save goes through replacing an existing file.
  fs::path nested = folder_ / "a" / "b";
  engine::Application::SetPersistentDataPath(nested);
  ASSERT_TRUE(SavePackage::Save("slot", Note{"Ann", 1}, settings_));
  ASSERT_TRUE(SavePackage::Save("slot", Note{"Ann", 2}, settings_));
  EXPECT_EQ(FolderListing(nested), std::vector<std::string>{"slot"});
}

TEST_F(SavePackageTest, UnwritableTargetReportsAnErrorAndLeavesNoTemporaryFile) {
  // The data folder's place is taken by a regular file: the folder cannot be made.
  fs::create_directories(folder_);
  WriteBytes(File("blocked"), "keep me");
  engine::Application::SetPersistentDataPath(File("blocked"));
  auto written = SavePackage::Save("slot", Note{"Ann", 1}, settings_);
  EXPECT_FALSE(written);
  EXPECT_NE(written.error().find("cannot create the folder"), std::string::npos) << written.error();
  EXPECT_EQ(ReadBytes(File("blocked")), "keep me");

  // The target's place is taken by a folder: the rename fails and the temporary file goes.
  engine::Application::SetPersistentDataPath(folder_);
  fs::create_directories(File("slot"));
  written = SavePackage::Save("slot", Note{"Ann", 1}, settings_);
  EXPECT_FALSE(written);
  EXPECT_EQ(written.error().rfind(File("slot").string() + ": cannot replace the file", 0), 0u)
      << written.error();
  auto names = FolderListing(folder_);
  std::sort(names.begin(), names.end());
  // Only the two names the test made itself are left, so a temporary file from the failed rename
  // would show up here.
  EXPECT_EQ(names, (std::vector<std::string>{"blocked", "slot"}));
  EXPECT_EQ(Errors().size(), 2u);

  // A folder in the copy's place is an error, unlike a missing file, which would load as no
  // record.
  auto loaded = SavePackage::Load<Note>("slot", settings_);
  EXPECT_FALSE(loaded);
  EXPECT_NE(loaded.error().find("not a regular file"), std::string::npos);
}

TEST_F(SavePackageTest, IdentifiersThatAreNotPlainFileNamesAreRefused) {
  // The empty name, the two dot names and anything with a path separator are refused by saving and
  // loading alike. The check at the end looks where "../escape" would have landed, beside the data
  // folder.
  for (const char* id : {"", ".", "..", "../escape", "a/b", "/abs"}) {
    auto written = SavePackage::Save(id, Note{"Ann", 1}, settings_);
    EXPECT_FALSE(written) << id;
    EXPECT_NE(written.error().find("not a valid save identifier"), std::string::npos) << id;
    EXPECT_FALSE(SavePackage::Load<Note>(id, settings_)) << id;
  }
  EXPECT_FALSE(fs::exists(folder_.parent_path() / "escape"));
}

TEST_F(SavePackageTest, DerivesTheKeyOncePerPasswordAndSalt) {
  // The cache and the count outlive a single test, so both are cleared before counting. After
  // this, four saves and three loads under one password must cost one derivation.
  SavePackage::ResetKeyCacheForTests();
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(SavePackage::Save("a", Note{"Ann", i}, settings_));
  ASSERT_TRUE(SavePackage::Save("b", Note{"Ann", 9}, settings_));
  // ValueOr turns an error into an empty optional, so one assertion fails for a broken load as
  // well as for a missing record.
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(SavePackage::Load<Note>("a", settings_).ValueOr(std::nullopt));
  EXPECT_EQ(SavePackage::KeyDerivationCount(), 1u);

  // A new run: loading derives the file's key once, and later saves reuse it.
  SavePackage::ResetKeyCacheForTests();
  ASSERT_TRUE(SavePackage::Load<Note>("a", settings_).ValueOr(std::nullopt));
  // "b" was saved with the same cached key as "a" and so carries the same salt, which is why
  // loading it needs no second derivation.
  ASSERT_TRUE(SavePackage::Load<Note>("b", settings_).ValueOr(std::nullopt));
  ASSERT_TRUE(SavePackage::Save("a", Note{"Ann", 4}, settings_));
  ASSERT_TRUE(SavePackage::Save("b", Note{"Ann", 5}, settings_));
  EXPECT_EQ(SavePackage::KeyDerivationCount(), 1u);

  // Another password is another key.
  SaveSettings other = settings_;
  other.password = "x";
  ASSERT_TRUE(SavePackage::Save("c", Note{"Ann", 1}, other));
  EXPECT_EQ(SavePackage::KeyDerivationCount(), 2u);
  EXPECT_FALSE(SavePackage::Load<Note>("c", settings_));
  EXPECT_EQ(LoadedNote("c", other).score, 1);
}

TEST_F(SavePackageTest, SetAsideKeepsAnUnreadableCopyUnderAnotherName) {
  // Success gives the new name, and an empty name means there was no copy to move. The fallback
  // "failed" keeps an error from looking like that empty name.
  EXPECT_EQ(SavePackage::SetAside("slot", ".unreadable", settings_).ValueOr("failed"), "")
      << "no copy: nothing to do";
  fs::create_directories(folder_);
  WriteBytes(File("slot"), "first junk");
  ASSERT_TRUE(SavePackage::SetAside("slot", ".unreadable", settings_));
  EXPECT_FALSE(fs::exists(File("slot")));
  EXPECT_EQ(ReadBytes(File("slot.unreadable")), "first junk");

  // Later unreadable copies are each kept under the next free number; none replaces another.
  WriteBytes(File("slot"), "second junk");
  auto second = SavePackage::SetAside("slot", ".unreadable", settings_);
  ASSERT_TRUE(second);
  // Numbering starts at 2, since the first copy holds the bare suffix.
  EXPECT_EQ(*second, "slot.unreadable.2");
  WriteBytes(File("slot"), "third junk");
  EXPECT_EQ(SavePackage::SetAside("slot", ".unreadable", settings_).ValueOr("failed"),
            "slot.unreadable.3");
  EXPECT_EQ(ReadBytes(File("slot.unreadable")), "first junk");
  EXPECT_EQ(ReadBytes(File("slot.unreadable.2")), "second junk");
  EXPECT_EQ(ReadBytes(File("slot.unreadable.3")), "third junk");
  // "slot" has already been moved away, and a missing copy alone would count as success, so these
  // failures come from the suffix: it must not be empty or lead out of the folder.
  EXPECT_FALSE(SavePackage::SetAside("slot", "/../x", settings_));
  EXPECT_FALSE(SavePackage::SetAside("slot", "", settings_));
}

TEST_F(SavePackageTest, StaleTemporariesOfOneCopyAreRemovedAndNothingElse) {
  fs::create_directories(folder_);
  // A temporary of "slot" is ".slot.tmp-" followed by exactly six characters. Only the first two
  // names fit; the others belong to another identifier, have five or eight characters at the end,
  // or lack the leading dot.
  for (const char* name : {".slot.tmp-a1B2c3", ".slot.tmp-zzzzzz", ".slot_b.tmp-a1B2c3", "slot",
                           ".slot.tmp-short", ".slot.tmp-toolong1", "slot.tmp-a1B2c3"})
    WriteBytes(File(name), "x");
  // "folder" has six letters, so this name does fit the pattern and it is kept only because it is
  // not a file.
  fs::create_directories(File(".slot.tmp-folder"));
  EXPECT_EQ(SavePackage::RemoveStaleTemporaries("slot", settings_), 2);
  std::vector<std::string> left;
  for (const auto& entry : fs::directory_iterator(folder_))
    left.push_back(entry.path().filename().string());
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left,
            (std::vector<std::string>{".slot.tmp-folder", ".slot.tmp-short", ".slot.tmp-toolong1",
                                      ".slot_b.tmp-a1B2c3", "slot", "slot.tmp-a1B2c3"}));
  // An identifier that is not a plain file name removes nothing and counts as 0.
  EXPECT_EQ(SavePackage::RemoveStaleTemporaries("../slot", settings_), 0);
}

// The browser build keeps its data folder through the files door's listener: every change a save
// makes must pass through the door, and a failed one tells nothing.
TEST_F(SavePackageTest, TheFilesDoorHearsOfEveryChangeToTheFolderAndOfNothingElse) {
  std::vector<std::string> heard;
  engine::Files::SetChangeListener([&heard](std::string_view folder) { heard.emplace_back(folder); });
  ASSERT_TRUE(SavePackage::Save("slot", Note{"Ann", 1}, settings_));
  ASSERT_TRUE(SavePackage::SetAside("slot", ".old", settings_));
  EXPECT_TRUE(SavePackage::SetAside("slot", ".old", settings_)) << "no copy: nothing moved";
  EXPECT_FALSE(SavePackage::Save("../slot", Note{"Ann", 1}, settings_));
  fs::create_directories(File("blocked"));
  // The rename onto a folder fails, so no change may be told even though the save got as far as
  // that step.
  EXPECT_FALSE(SavePackage::Save("blocked", Note{"Ann", 1}, settings_));
  (void)SavePackage::Load<Note>("slot.old", settings_);
  engine::Files::SetChangeListener(nullptr);
  ASSERT_TRUE(SavePackage::Save("slot", Note{"Ann", 2}, settings_));
  // Two entries: the first save, which also created the folder but tells once, and the first move.
  // The last save came after the listener was removed.
  EXPECT_EQ(heard, (std::vector<std::string>{folder_.string(), folder_.string()}));
}

// A player's save from an earlier program must open with the settings a new program starts
// with: the default password is part of every stored copy, so changing it loses progress.
TEST_F(SavePackageTest, DefaultSettingsOpenACopyAnEarlierProgramWrote) {
  std::ifstream in(IF_TEST_DIR "/engine/assets/fixtures/SaveData_1_IFS1", std::ios::binary);
  ASSERT_TRUE(in) << "fixture";
  fs::create_directories(folder_);
  // The fixture is copied into the data folder because loading goes by identifier, not by path. It
  // also keeps the original out of reach of the code under test.
  WriteBytes(File("SaveData_1"), {std::istreambuf_iterator<char>(in), {}});
  // Fresh settings are used on purpose: nothing but the defaults may be needed to open the copy.
  auto tree = SavePackage::LoadJsonTree("SaveData_1", SaveSettings{});
  ASSERT_TRUE(tree && *tree) << tree.error();
  EXPECT_TRUE((*tree)->is_object());
  EXPECT_FALSE((*tree)->empty());
  EXPECT_TRUE(Errors().empty());

  SaveSettings other;
  other.password = "not-the-default";
  // Shows that the success above really hung on the default password.
  EXPECT_FALSE(SavePackage::LoadJsonTree("SaveData_1", other));
}

}  // namespace
