// The `play` command as a whole program: exit codes, error lines and the screenshot file.
#include <gtest/gtest.h>
#include <stb/stb_image.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// IF_BINARY_DIR and IF_TEST_DIR must be string literals supplied by the build, since they are
// joined to the text beside them at compile time.
const std::string kBinary = IF_BINARY_DIR "/bin/idle-factory";
const std::string kScene = IF_TEST_DIR "/render/render_scene.json";

class PlayCommandTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes that run at the same time out of each other's folder.
    work_ = fs::temp_directory_path() / ("play_test_" + std::to_string(::getpid()));
    fs::create_directories(work_);
  }
  void TearDown() override { fs::remove_all(work_); }

  // Runs the command with `args`; returns its exit code and keeps standard error.
  int Run(const std::string& args, const std::string& envPrefix = "") {
    // envPrefix stands before the binary so that it can be a wrapper such as "env -u DISPLAY".
    // Single quotes keep paths with spaces whole, standard output is dropped, and "2>" empties the
    // error file on each run, so err_ holds the last run only.
    std::string cmd = envPrefix + " '" + kBinary + "' play " + args + " --quiet --data-dir '" +
                      (work_ / "data").string() + "' >/dev/null 2>'" + (work_ / "err").string() +
                      "'";
    int status = std::system(cmd.c_str());
    std::ifstream in(work_ / "err");
    std::stringstream s;
    s << in.rdbuf();
    err_ = s.str();
    // std::system returns a wait status, not an exit code. Anything but a normal exit becomes -1,
    // which matches neither 0 nor 2.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  // Counts newline characters, so a last line without one is not counted.
  int ErrLines() const { return static_cast<int>(std::count(err_.begin(), err_.end(), '\n')); }

  fs::path work_;
  std::string err_;
};

TEST_F(PlayCommandTest, ScreenshotAtWritesOnePicturePerListedFrameAndTheSameEachRun) {
  std::string pattern = (work_ / "shot_{frame}.png").string();
  // A missing file reads as an empty string, so the checks for non-empty contents below also prove
  // that the files exist.
  auto read = [&](int frame) {
    std::ifstream in(work_ / ("shot_" + std::to_string(frame) + ".png"), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  ASSERT_EQ(Run("--scene '" + kScene +
                "' --fixed-step --frames 12 --screenshot-at 4,9 --screenshot '" + pattern + "'"),
            0)
      << err_;
  // Both pictures are kept in memory because the second run writes to the same names.
  std::string first4 = read(4), first9 = read(9);
  EXPECT_FALSE(first4.empty());
  EXPECT_FALSE(first9.empty());
  // Frame 12 ends the run but is not in the list "4,9", so it gets no picture.
  EXPECT_FALSE(fs::exists(work_ / "shot_12.png"));  // only the frames asked for
  EXPECT_FALSE(fs::exists(work_ / "shot_{frame}.png"));
  ASSERT_EQ(Run("--scene '" + kScene +
                "' --fixed-step --frames 12 --screenshot-at 4,9 --screenshot '" + pattern + "'"),
            0)
      << err_;
  EXPECT_EQ(read(4), first4) << "a fixed-step picture differs between runs";
  // Without a place for the frame number the pictures would overwrite each other: refused.
  EXPECT_EQ(Run("--scene '" + kScene + "' --frames 12 --screenshot-at 4 --screenshot '" +
                (work_ / "one.png").string() + "'"),
            2);
  EXPECT_EQ(ErrLines(), 1) << err_;
  EXPECT_NE(err_.find("{frame}"), std::string::npos) << err_;
}

TEST_F(PlayCommandTest, FramesAndScreenshotWriteThePictureOfTheLastFrame) {
  struct Case {
    std::string screen;
    int w, h;
  } cases[] = {{"", 540, 960}, {"--screen 300x500", 300, 500}};
  for (const Case& c : cases) {
    std::string png = (work_ / "shot.png").string();
    // Both cases use the same file name; without this the second could read the picture of the
    // first.
    fs::remove(png);
    ASSERT_EQ(Run("--scene '" + kScene + "' --frames 3 --screenshot '" + png + "' " + c.screen), 0)
        << err_;
    int w = 0, h = 0, n = 0;
    // The last argument asks for four channels whatever the file holds, which is why the offset
    // below multiplies by 4; n only receives the file's own count.
    unsigned char* pixels = stbi_load(png.c_str(), &w, &h, &n, 4);
    ASSERT_NE(pixels, nullptr) << c.screen;
    EXPECT_EQ(w, c.w);
    EXPECT_EQ(h, c.h);
    // The green badge sits 10 reference pixels in from the top-left corner at any size.
    const unsigned char* p =
        pixels + (static_cast<int>(h * 0.03f) * w + static_cast<int>(w * 0.05f)) * 4;
    // The sample point scales with the picture so that it stays inside the badge: at 540 x 960 it
    // is row 28, column 27. Full green with no red identifies it.
    EXPECT_EQ(p[1], 255) << c.screen;
    EXPECT_EQ(p[0], 0) << c.screen;
    stbi_image_free(pixels);
  }
}

TEST_F(PlayCommandTest, SecondsEndTheRunAndStateLinesAreSampled) {
  std::string png = (work_ / "late.png").string();
  ASSERT_EQ(Run("--scene '" + kScene + "' --seconds 0.3 --screenshot '" + png + "'"), 0) << err_;
  EXPECT_TRUE(fs::exists(png));

  // The scale chosen from the frame times: a wall-clock run without pictures takes it.
  std::string lines = (work_ / "state.jsonl").string();
  ASSERT_EQ(Run("--scene '" + kScene + "' --frames 5 --state-every 2 --render-scale auto --state '" +
                lines + "'"),
            0)
      << err_;
  std::ifstream in(lines);
  std::vector<std::string> frames;
  for (std::string line; std::getline(in, line);) {
    auto at = line.find("\"frame\":");
    ASSERT_NE(at, std::string::npos) << line;
    frames.push_back(line.substr(at + 8, line.find(',', at) - at - 8));
  }
  EXPECT_EQ(frames, (std::vector<std::string>{"2", "4", "5"}));  // every second frame and the last
}

TEST_F(PlayCommandTest, BadInputExitsTwoWithOneLineNamingIt) {
  std::string png = (work_ / "never.png").string();
  struct Case {
    std::string args, env, mention;
  } cases[] = {
      {"--frames 2", "env -u DISPLAY", "display"},
      {"--scene '" + (work_ / "missing.json").string() + "' --frames 2 --screenshot '" + png + "'",
       "", "missing.json"},
      {"--scene '" + kScene + "' --frames 2 --screen 0x0", "", "--screen"},
      {"--scene '" + kScene + "' --frames 2 --render-scale 0.1", "", "--render-scale"},
      {"--scene '" + kScene + "' --frames 2 --render-scale half", "", "--render-scale"},
      {"--scene '" + kScene + "' --frames 2 --screenshot '" + (work_ / "no/such/dir.png").string() +
           "'",
       "", "no/such/dir.png"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Run(c.args, c.env), 2) << c.args;
    EXPECT_EQ(ErrLines(), 1) << err_;
    EXPECT_NE(err_.find(c.mention), std::string::npos) << err_;
  }
  EXPECT_FALSE(fs::exists(png));  // a refused run leaves no picture behind
  // Nor does it empty an earlier state file.
  std::string lines = (work_ / "kept.jsonl").string();
  std::ofstream(lines) << "earlier\n";
  EXPECT_EQ(Run("--scene '" + (work_ / "missing.json").string() + "' --state '" + lines + "'"), 2);
  std::ifstream in(lines);
  std::string first;
  std::getline(in, first);
  EXPECT_EQ(first, "earlier");
}

// The first level's joystick in a picture: held down, it is drawn under the finger (brighter
// floor there), and nowhere else.
TEST_F(PlayCommandTest, AHeldPressDrawsTheJoystickUnderTheFinger) {
  const std::string level = IF_SOURCE_DIR "/assets/scenes/Level1.json";
  const std::string script = (work_ / "press.json").string();
  // One press at frame 5 with no release, so the finger is still down when frame 12 is pictured.
  std::ofstream(script) << R"([{"frame": 5, "action": "down", "x": 270, "y": 300}])";
  // Uses EXPECT because ASSERT cannot return from a function that yields a value. A picture that
  // cannot be read gives an empty vector, which the size checks below stop at.
  auto shoot = [&](const std::string& name, bool press) {
    const std::string png = (work_ / name).string();
    EXPECT_EQ(Run("--scene '" + level + "' --frames 12 --screenshot '" + png + "'" +
                  (press ? " --input '" + script + "'" : "")),
              0)
        << err_;
    int w = 0, h = 0, n = 0;
    unsigned char* data = stbi_load(png.c_str(), &w, &h, &n, 4);
    std::vector<unsigned char> pixels;
    if (data) pixels.assign(data, data + w * h * 4);
    stbi_image_free(data);
    return pixels;
  };
  const std::vector<unsigned char> idle = shoot("idle.png", false);
  const std::vector<unsigned char> held = shoot("held.png", true);
  ASSERT_EQ(idle.size(), 540u * 960u * 4u);
  ASSERT_EQ(held.size(), idle.size());
  // Screen points have their origin at the bottom left; picture rows start at the top.
  auto brightness = [](const std::vector<unsigned char>& px, int x, int y) {
    // Turns the y axis over: y = 300 is picture row 959 - 300 = 659. Each row holds 540 pixels of
    // 4 bytes.
    const unsigned char* p = px.data() + ((959 - y) * 540 + x) * 4;
    return p[0] + p[1] + p[2];
  };
  // The sum of three channels goes up to 765, so 60 is a margin over small differences in shade.
  EXPECT_GT(brightness(held, 270, 300), brightness(idle, 270, 300) + 60)
      << "no stick at the finger";
  // These three points must be exactly equal with and without the press.
  for (int x : {40, 100, 160})  // the corner it used to be drawn in
    EXPECT_EQ(brightness(held, x, 150), brightness(idle, x, 150)) << x;
}

}  // namespace
