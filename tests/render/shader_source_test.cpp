// Every renderer shader must compile in both dialects, so a change made and tried on the desktop
// cannot break the browser build. The reference compiler checks them without a GL context.
#include "engine/render/shader_source.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "engine/render/shaders.h"
#include "support/scratch_folder.h"

namespace engine::render {
namespace {

struct ShaderCase {
  const char* name;
  const char* stage;  // the compiler takes the stage from the file extension
  const char* body;
};

const ShaderCase kShaders[] = {
    {"mesh", "vert", shaders::kMeshVertex},     {"mesh", "frag", shaders::kMeshFragment},
    {"shadow", "vert", shaders::kShadowVertex}, {"shadow", "frag", shaders::kShadowFragment},
    {"silhouette", "vert", shaders::kSilhouetteVertex},
    {"silhouette", "frag", shaders::kSilhouetteFragment},
    {"text", "vert", shaders::kTextVertex},     {"text", "frag", shaders::kTextFragment},
    {"ui", "vert", shaders::kUiVertex},         {"ui", "frag", shaders::kUiFragment},
};

// Runs the reference compiler on one source; returns its exit code and fills its output.
int Validate(const std::string& path, std::string* output) {
  std::string command = "glslangValidator " + path + " 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return -1;
  char buffer[512];
  while (fgets(buffer, sizeof buffer, pipe)) *output += buffer;
  return pclose(pipe);
}

TEST(ShaderSourceTest, EveryShaderCompilesAsDesktopAndAsEsGlsl) {
  ASSERT_EQ(std::system("command -v glslangValidator >/dev/null"), 0)
      << "glslangValidator is missing: run scripts/setup (package glslang-tools)";
  testing_support::ScratchFolder folder("shaders");
  for (ShaderDialect dialect : {ShaderDialect::kGlsl330Core, ShaderDialect::kGlslEs300}) {
    const char* tag = dialect == ShaderDialect::kGlslEs300 ? "es300" : "core330";
    for (const ShaderCase& shader : kShaders) {
      std::string path =
          (folder.path() / (std::string(shader.name) + "_" + tag + "." + shader.stage)).string();
      std::ofstream(path) << ShaderSource(dialect, shader.body);
      std::string output;
      EXPECT_EQ(Validate(path, &output), 0)
          << shader.name << "." << shader.stage << " as " << tag << ":\n"
          << output;
    }
  }
}

}  // namespace
}  // namespace engine::render
