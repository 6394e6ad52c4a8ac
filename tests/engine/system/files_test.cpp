// The file API: whole files in and out, sizes and removal, with every failure reported in the
// result and paths that name no file refused rather than passed to the operating system.
#include "engine/system/files.h"

#include <gtest/gtest.h>

#include <string>

#include "support/scratch_folder.h"

namespace {

using engine::Files;

TEST(FilesTest, WrittenFileReadsBackWithItsSizeUntilRemoved) {
  testing_support::ScratchFolder scratch("files");
  const std::string folder = Files::Join(scratch.path().string(), "a/b");
  ASSERT_TRUE(Files::CreateFolders(folder));
  const std::string file = Files::Join(folder, "名字.bin");
  EXPECT_EQ(Files::FolderOf(file), folder);
  {
    auto writer = engine::FileWriter::Open(file);
    ASSERT_TRUE(writer);
    writer->Write(std::string("x\0y", 3));
    // Each write reaches the file at once: a crash after it loses nothing.
    EXPECT_EQ(Files::Read(file), std::string("x\0y", 3));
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
  engine::FileWriter::Open(file)->Write("long old text");
  engine::FileWriter::Open(file);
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
  EXPECT_FALSE(engine::FileWriter::Open(Files::Join(folder, "no/such/folder.txt")));
  EXPECT_FALSE(Files::CreateFolders(""));
}

}  // namespace
