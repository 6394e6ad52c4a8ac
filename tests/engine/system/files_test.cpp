// The file API: whole files in and out, sizes and removal, with every failure reported in the
// result and paths that name no file refused rather than passed to the operating system.
#include "engine/system/files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "support/scratch_folder.h"

namespace {

using engine::Files;

// The contents a read gave, or its error line marked as such (so a failed read never equals the
// expected contents).
std::string ReadOrMark(const std::string& path) {
  const engine::Result<std::string> read = Files::Read(path);
  return read ? *read : "<not read: " + read.error() + ">";
}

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
    writer->Write(std::string("x\0y", 3));
    // Each write reaches the file at once: a crash after it loses nothing.
    EXPECT_EQ(ReadOrMark(file), std::string("x\0y", 3));
    writer->Close();
    writer->Write("ignored");
    EXPECT_FALSE(writer->isOpen());
  }
  EXPECT_TRUE(Files::IsRegularFile(file));
  EXPECT_EQ(Files::Size(file), 3);
  EXPECT_TRUE(Files::Remove(file));
  EXPECT_FALSE(Files::IsRegularFile(file));
  EXPECT_FALSE(Files::Remove(file));
  // Opening empties what was there.
  (*engine::FileWriter::Open(file))->Write("long old text");
  ASSERT_TRUE(engine::FileWriter::Open(file));
  EXPECT_EQ(Files::Size(file), 0);
}

TEST(FilesTest, PathsThatNameNoRegularFileAreRefused) {
  testing_support::ScratchFolder scratch("files");
  const std::string folder = scratch.path().string();
  const std::string paths[] = {"", std::string("a\0b", 3), folder, Files::Join(folder, "missing")};
  for (const std::string& path : paths) {
    EXPECT_FALSE(Files::IsRegularFile(path)) << path;
    EXPECT_FALSE(Files::Size(path)) << path;
    EXPECT_FALSE(Files::Read(path)) << path;
    EXPECT_FALSE(Files::Remove(path)) << path;
  }
  EXPECT_FALSE(engine::FileWriter::Open(""));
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
  explicit PlantedLink(const std::string& folder)
      : outside(Files::Join(folder, "outside.txt")), link(Files::Join(folder, "data.txt")) {
    EXPECT_TRUE(engine::Files::WriteAtomically(outside, "outside text"));
    std::filesystem::remove(link);
    std::filesystem::create_symlink(outside, link);
  }
  std::string outside;
  std::string link;
};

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
  EXPECT_EQ(Files::SizeNoFollow(file), 11);
  // A folder in the way of the target: the rename fails and nothing is left beside it.
  const std::string folder = Files::Join(scratch.path().string(), "in_the_way");
  ASSERT_TRUE(Files::CreateFolders(Files::Join(folder, "inside")));
  EXPECT_EQ(Files::WriteAtomically(folder, "x").error(), "cannot replace the file: Is a directory");
  int entries = 0;
  for (const auto& entry : std::filesystem::directory_iterator(scratch.path())) {
    (void)entry;
    ++entries;
  }
  EXPECT_EQ(entries, 2);  // new/ and in_the_way/
  EXPECT_EQ(Files::WriteAtomically("", "x").error(), "not a file name");
  EXPECT_FALSE(Files::Append(folder, "x"));
}

}  // namespace
