// The file API: whole files in and out, sizes and removal, with every failure reported in the
// result and paths that name no file refused rather than passed to the operating system.
#include "engine/system/files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "support/scratch_folder.h"

namespace {

using engine::Files;

// The contents a read gave, or its error line marked as such (so a failed read never equals the
// expected contents).
std::string ReadOrMark(const std::string& path) {
  // Putting the error text in the returned string lets a failed comparison print why the read
  // failed.
  const engine::Result<std::string> read = Files::Read(path);
  return read ? *read : "<not read: " + read.error() + ">";
}

// Follows one file through its life: folders made, file written, read while still open, closed,
// measured, removed, then created again to show that opening truncates.
TEST(FilesTest, WrittenFileReadsBackWithItsSizeUntilRemoved) {
  testing_support::ScratchFolder scratch("files");
  const std::string folder = Files::Join(scratch.path().string(), "a/b");
  ASSERT_TRUE(Files::CreateFolders(folder));
  const std::string file = Files::Join(folder, "名字.bin");
  EXPECT_EQ(Files::FolderOf(file), folder);
  {
    auto opened = engine::FileWriter::Open(file);
    ASSERT_TRUE(opened) << opened.error();
    std::unique_ptr<engine::FileWriter> writer = std::move(opened).value();
    // The explicit length 3 keeps the zero byte in the middle; built from the bare literal, the
    // string would end after "x". The read below and the size of 3 show that the byte survives.
    writer->Write(std::string("x\0y", 3));
    // Each write reaches the file at once: a crash after it loses nothing.
    EXPECT_EQ(ReadOrMark(file), std::string("x\0y", 3));
    writer->Close();
    // A write after Close is dropped without a crash: the size checked below is still 3, not 10.
    writer->Write("ignored");
    EXPECT_FALSE(writer->isOpen());
  }
  EXPECT_TRUE(Files::IsRegularFile(file));
  EXPECT_EQ(Files::Size(file), 3);
  EXPECT_TRUE(Files::Remove(file));
  EXPECT_FALSE(Files::IsRegularFile(file));
  // The second removal finds nothing and must report failure, so a caller can tell whether a file
  // really went.
  EXPECT_FALSE(Files::Remove(file));
  // Opening empties what was there.
  (*engine::FileWriter::Open(file))->Write("long old text");
  // The writer in the statement above is a temporary, so it is destroyed before this second open.
  // Nothing is written this time: the size of 0 comes from opening alone, which discards the 13
  // old bytes.
  ASSERT_TRUE(engine::FileWriter::Open(file));
  EXPECT_EQ(Files::Size(file), 0);
}

TEST(FilesTest, PathsThatNameNoRegularFileAreRefused) {
  testing_support::ScratchFolder scratch("files");
  const std::string folder = scratch.path().string();
  // Four ways to name no regular file: an empty path, one with a zero byte inside (a C string
  // would stop at "a"), an existing folder, and a name that isn't there.
  const std::string paths[] = {"", std::string("a\0b", 3), folder, Files::Join(folder, "missing")};
  for (const std::string& path : paths) {
    EXPECT_FALSE(Files::IsRegularFile(path)) << path;
    EXPECT_FALSE(Files::Size(path)) << path;
    EXPECT_FALSE(Files::Read(path)) << path;
    EXPECT_FALSE(Files::Remove(path)) << path;
  }
  EXPECT_FALSE(engine::FileWriter::Open(""));
  // Open does not create missing parent folders, unlike WriteAtomically, which the atomic write
  // test uses on a path whose folders do not exist yet.
  const auto noFolder = engine::FileWriter::Open(Files::Join(folder, "no/such/folder.txt"));
  EXPECT_EQ(noFolder.error(), "No such file or directory");
  // The reason a read failed, for the caller's error line.
  EXPECT_EQ(Files::Read(Files::Join(folder, "missing")).error(), "No such file or directory");
  EXPECT_EQ(Files::Read(folder).error(), "not a regular file");
  EXPECT_FALSE(Files::CreateFolders(""));
}

}  // namespace

namespace {

// A symlink planted where a file is written points at an outside file that must stay as it was.
struct PlantedLink {
  // Uses EXPECT rather than ASSERT because a constructor cannot contain the return that ASSERT
  // expands to.
  explicit PlantedLink(const std::string& folder)
      : outside(Files::Join(folder, "outside.txt")), link(Files::Join(folder, "data.txt")) {
    EXPECT_TRUE(engine::Files::WriteAtomically(outside, "outside text"));
    // create_symlink fails if the name is taken, so whatever an earlier block left at data.txt
    // goes first. This remove deletes a link itself, not its target, and accepts a missing file.
    std::filesystem::remove(link);
    std::filesystem::create_symlink(outside, link);
  }
  std::string outside;
  std::string link;
};

// The three ways to write treat a planted link differently: WriteAtomically and FileWriter::Open
// put a regular file in its place, while Append refuses. In all three cases the outside file keeps
// its text. Each block plants a fresh link, so the blocks do not depend on each other's results.
TEST(FilesTest, WritesNeverFollowASymlinkPlantedAtTheTarget) {
  testing_support::ScratchFolder scratch("files");
  const std::string folder = scratch.path().string();
  {
    PlantedLink planted(folder);
    EXPECT_TRUE(Files::WriteAtomically(planted.link, "new")) << "over a symlink";
    EXPECT_EQ(ReadOrMark(planted.outside), "outside text");
    EXPECT_FALSE(std::filesystem::is_symlink(planted.link));
    EXPECT_EQ(ReadOrMark(planted.link), "new");
    std::filesystem::remove(planted.outside);
  }
  {
    PlantedLink planted(folder);
    EXPECT_EQ(Files::Append(planted.link, "more").error(), "it is a symlink");
    EXPECT_EQ(ReadOrMark(planted.outside), "outside text");
    // The size query must have no value for a link; reporting the 12 bytes of the outside file
    // would mean it had been followed.
    EXPECT_FALSE(Files::SizeNoFollow(planted.link));
    std::filesystem::remove(planted.link);
    std::filesystem::remove(planted.outside);
  }
  {
    PlantedLink planted(folder);
    auto writer = engine::FileWriter::Open(planted.link);
    ASSERT_TRUE(writer);
    (*writer)->Write("log line");
    EXPECT_EQ(ReadOrMark(planted.outside), "outside text");
    EXPECT_EQ(ReadOrMark(planted.link), "log line");
  }
}

TEST(FilesTest, AtomicWriteReplacesWholeAndLeavesNoTemporaryOnFailure) {
  testing_support::ScratchFolder scratch("files");
  const std::string file = Files::Join(scratch.path().string(), "new/folder/f.txt");
  EXPECT_TRUE(Files::WriteAtomically(file, "first, longer text"));
  EXPECT_TRUE(Files::WriteAtomically(file, "second"));
  EXPECT_EQ(ReadOrMark(file), "second");
  EXPECT_TRUE(Files::Append(file, "+more"));
  EXPECT_EQ(ReadOrMark(file), "second+more");
  // "second" has 6 bytes and "+more" adds 5, which makes 11.
  EXPECT_EQ(Files::SizeNoFollow(file), 11);
  // A folder in the way of the target: the rename fails and nothing is left beside it.
  const std::string folder = Files::Join(scratch.path().string(), "in_the_way");
  ASSERT_TRUE(Files::CreateFolders(Files::Join(folder, "inside")));
  EXPECT_EQ(Files::WriteAtomically(folder, "x").error(), "cannot replace the file: Is a directory");
  int entries = 0;
  // Counts the top level of the scratch folder only, which is where a temporary left beside
  // in_the_way would show up as a third entry.
  for (const auto& entry : std::filesystem::directory_iterator(scratch.path())) {
    (void)entry;
    ++entries;
  }
  EXPECT_EQ(entries, 2);  // new/ and in_the_way/
  EXPECT_EQ(Files::WriteAtomically("", "x").error(), "not a file name");
  EXPECT_FALSE(Files::Append(folder, "x"));
}

}  // namespace

namespace {

using engine::FileKind;

// What a listing gave, as "name:kind" pieces in order.
std::string Listed(const std::string& folder) {
  // Each piece ends with a space, the last one too, so the expected text in the test also ends
  // with one. A failed listing gives a marked error line that cannot be mistaken for an empty
  // folder.
  const auto entries = Files::List(folder);
  if (!entries) return "<not listed: " + entries.error() + ">";
  std::string text;
  for (const engine::FolderEntry& e : *entries)
    text += e.name + ":" + std::to_string(static_cast<int>(e.kind)) + " ";
  return text;
}

TEST(FilesTest, ListingMovingAndRemovingNeverFollowASymlink) {
  testing_support::ScratchFolder scratch("files");
  const std::string folder = scratch.path().string();
  const PlantedLink planted(folder);  // data.txt -> outside.txt
  ASSERT_TRUE(Files::CreateFolders(Files::Join(folder, "sub")));
  // The kinds are turned into digits the same way Listed does it, so the expected text holds
  // whatever values the enumerators have.
  const std::string regular = std::to_string(static_cast<int>(FileKind::Regular));
  const std::string link = std::to_string(static_cast<int>(FileKind::Symlink));
  const std::string sub = std::to_string(static_cast<int>(FileKind::Folder));
  EXPECT_EQ(Listed(folder), "data.txt:" + link + " outside.txt:" + regular + " sub:" + sub + " ");
  EXPECT_EQ(Files::KindOf(planted.link), FileKind::Symlink);
  EXPECT_EQ(Files::KindOf(Files::Join(folder, "none")), FileKind::None);
  EXPECT_EQ(Listed(Files::Join(folder, "none")), "<not listed: No such file or directory>");

  // Removing the link is refused: neither it nor what it points at goes.
  EXPECT_FALSE(Files::Remove(planted.link));
  EXPECT_EQ(Files::KindOf(planted.link), FileKind::Symlink);
  EXPECT_EQ(ReadOrMark(planted.outside), "outside text");

  // A move never replaces what is there, a link included.
  const std::string kept = Files::Join(folder, "kept.txt");
  // MoveWithoutReplacing has three outcomes: an error when the move could not be tried, as with
  // this missing source, false when the target name is taken, and true when the file moved. Both
  // the result and the value inside it need checking.
  EXPECT_EQ(Files::MoveWithoutReplacing(kept, Files::Join(folder, "free.txt")).error(),
            "No such file or directory");
  ASSERT_TRUE(Files::WriteAtomically(kept, "kept text"));
  const auto ontoLink = Files::MoveWithoutReplacing(kept, planted.link);
  ASSERT_TRUE(ontoLink) << ontoLink.error();
  EXPECT_FALSE(*ontoLink);
  EXPECT_EQ(ReadOrMark(planted.outside), "outside text");
  const std::string moved = Files::Join(folder, "sub/moved.txt");
  const auto intoSub = Files::MoveWithoutReplacing(kept, moved);
  ASSERT_TRUE(intoSub && *intoSub);
  EXPECT_EQ(Files::KindOf(kept), FileKind::None);
  EXPECT_EQ(ReadOrMark(moved), "kept text");
  EXPECT_TRUE(Files::Remove(moved));
  EXPECT_EQ(Files::KindOf(moved), FileKind::None);
}

TEST(FilesTest, ReadIfPresentTellsAMissingFileFromOneThatCannotBeRead) {
  testing_support::ScratchFolder scratch("files");
  const std::string folder = scratch.path().string();
  const std::string file = Files::Join(folder, "f.txt");
  ASSERT_TRUE(Files::WriteAtomically(file, "12345"));
  // The limit is inclusive: the 5-byte file is read with maxBytes 5 and refused with 4. Only a
  // missing file counts as absent; a folder or an empty path is an error.
  struct Case {
    std::string path;
    std::int64_t maxBytes;
    std::string expected;  // the contents, "<none>" or the error
  };
  const Case cases[] = {
      {file, 5, "12345"},
      {file, 4, "too large (5 bytes)"},
      {Files::Join(folder, "missing"), 5, "<none>"},
      {folder, 5, "not a regular file"},
      {"", 5, "not a file name"},
  };
  for (const Case& c : cases) {
    const auto read = Files::ReadIfPresent(c.path, c.maxBytes);
    // Unwraps two layers: the outer result holds an error or an optional, and the optional is
    // empty when the file is missing.
    const std::string got = !read ? read.error() : *read ? **read : "<none>";
    EXPECT_EQ(got, c.expected) << c.path;
  }
}

TEST(FilesTest, TheChangeListenerHearsEveryChangeWithItsFolderAndNothingElse) {
  testing_support::ScratchFolder scratch("files");
  const std::string folder = scratch.path().string();
  const std::string sub = Files::Join(folder, "sub");
  ASSERT_TRUE(Files::CreateFolders(sub));
  std::vector<std::string> heard;
  // Set after the folders are made, so their creation is not heard. The listener gets a view, and
  // emplace_back copies it into a string that outlives the call.
  Files::SetChangeListener([&heard](std::string_view changed) { heard.emplace_back(changed); });
  const std::string a = Files::Join(folder, "a.txt");
  const std::string b = Files::Join(sub, "b.txt");
  EXPECT_TRUE(Files::WriteAtomically(a, "a"));                     // folder
  EXPECT_TRUE(Files::Append(a, "+"));                              // folder
  (void)Files::Read(a);
  (void)Files::List(folder);
  // A rename across folders is heard twice, target folder first and then source. The move to c.txt
  // below stays within one folder and is heard once.
  EXPECT_TRUE(Files::Rename(a, b));                                // sub, folder
  EXPECT_TRUE(Files::WriteAtomically(a, "again"));                 // folder
  EXPECT_FALSE(*Files::MoveWithoutReplacing(a, b));                // taken: nothing
  EXPECT_TRUE(*Files::MoveWithoutReplacing(a, Files::Join(folder, "c.txt")));  // folder
  EXPECT_TRUE(Files::Remove(b));                                   // sub
  EXPECT_FALSE(Files::Remove(b));
  EXPECT_FALSE(Files::WriteAtomically(sub, "x"));                  // a folder in the way
  EXPECT_FALSE(Files::Append(sub, "x"));
  // Opening is a change in itself: b.txt was removed above, so this creates it again, and nothing
  // needs to be written for the folder to be reported.
  EXPECT_TRUE(engine::FileWriter::Open(b));                        // sub
  // The listener holds a reference to the local heard, so it must be cleared before the test
  // returns; otherwise a later file change would call into a destroyed vector.
  Files::SetChangeListener(nullptr);
  EXPECT_TRUE(Files::WriteAtomically(a, "unheard"));
  EXPECT_EQ(heard, (std::vector<std::string>{folder, folder, sub, folder, folder, folder, sub, sub}));
}

}  // namespace
