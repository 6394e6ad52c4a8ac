// The .proto beside the table code must describe the files we ship: an outside tool reading
// them with it has to see the same levels the game sees.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <string>

namespace {

// Runs the command through the shell and returns what it prints to standard output. `status`
// becomes -1 if the pipe cannot be opened, otherwise the value from pclose, which is 0 when the
// command succeeded.
std::string RunCommand(const std::string& command, int& status) {
  std::string output;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) {
    status = -1;
    return output;
  }
  std::array<char, 4096> buffer{};
  std::size_t n = 0;
  while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) output.append(buffer.data(), n);
  // pclose waits for the command to end, so the status is final; the loop above has by then read
  // the output to its end.
  status = pclose(pipe);
  return output;
}

TEST(TablesProtoTest, ProtocDecodesTheShippedLevelTable) {
  const std::string source = IF_SOURCE_DIR;
  int status = 0;
  // The table goes to protoc on standard input, and 2>&1 puts its complaints into `output`, where
  // a failed assertion shows them. The single quotes keep a source path with spaces in one piece.
  const std::string output =
      RunCommand("protoc --proto_path='" + source + "/game/data' --decode=LEVEL '" + source +
                     "/game/data/tables.proto' < '" + source + "/assets/Resources/Data/LEVEL' 2>&1",
                 status);
  ASSERT_EQ(status, 0) << output;
  for (const char* text : {"key: 3010101", "key: 3010102", "key: 3010103", "SCENE: \"Level1\"",
                           "SCENE: \"Level2\"", "SCENE: \"Level3\"", "NEXT_ID: 0"})
    EXPECT_NE(output.find(text), std::string::npos) << text << "\n" << output;
  // The text follows file order, so the first level must be printed before the third.
  EXPECT_LT(output.find("SCENE: \"Level1\""), output.find("SCENE: \"Level3\""));
}

TEST(TablesProtoTest, ProtocDecodesTheShippedItemTable) {
  const std::string source = IF_SOURCE_DIR;
  int status = 0;
  const std::string output =
      RunCommand("protoc --proto_path='" + source + "/game/data' --decode=ITEMS '" + source +
                     "/game/data/tables.proto' < '" + source + "/assets/Resources/Data/ITEMS' 2>&1",
                 status);
  ASSERT_EQ(status, 0) << output;
  EXPECT_NE(output.find("ID: 2010101"), std::string::npos) << output;
  EXPECT_NE(output.find("NAME: \"Coin\""), std::string::npos) << output;
  EXPECT_NE(output.find("ID: 2010102"), std::string::npos) << output;
}

}  // namespace
