#include "engine/assets/resources.h"

#include <fstream>
#include <iterator>

#include "engine/base/launch_settings.h"

namespace engine {
namespace {

LaunchSettings& Launch() {
  return LaunchSettings::Get();
}

// A resource path must stay inside the root: no absolute paths, no "..".
bool IsSafeRelative(const std::filesystem::path& p) {
  if (p.empty() || p.is_absolute() || p.has_root_name()) return false;
  for (const auto& part : p)
    if (part == "..") return false;
  return true;
}

std::optional<std::string> ReadFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return std::nullopt;
  return data;
}

}  // namespace

std::optional<std::vector<std::uint8_t>> Resources::LoadBytes(std::string_view path) {
  auto text = LoadText(path);
  if (!text) return std::nullopt;
  return std::vector<std::uint8_t>(text->begin(), text->end());
}

std::optional<std::string> Resources::LoadText(std::string_view path) {
  std::filesystem::path rel{std::string(path)};
  if (!IsSafeRelative(rel)) return std::nullopt;
  auto file = Launch().resourcesRoot / rel;
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) return std::nullopt;
  return ReadFile(file);
}

const std::filesystem::path& Resources::Root() {
  return Launch().resourcesRoot;
}
void Resources::SetRoot(std::filesystem::path root) {
  Launch().resourcesRoot = std::move(root);
}

const std::filesystem::path& Assets::Root() {
  return Launch().assetsRoot;
}
void Assets::SetRoot(std::filesystem::path root) {
  Launch().resourcesRoot = root / "Resources";
  Launch().assetsRoot = std::move(root);
}

const std::filesystem::path& Application::persistentDataPath() {
  return Launch().persistentDataPath;
}
void Application::SetPersistentDataPath(std::filesystem::path path) {
  Launch().persistentDataPath = std::move(path);
}
std::filesystem::path Application::workingDirectory() {
  return std::filesystem::current_path();
}
bool Application::isEditor() {
  return Launch().isEditor;
}
void Application::SetIsEditor(bool editor) {
  Launch().isEditor = editor;
}
bool Application::isTesterMode() {
  return Launch().testerMode;
}
void Application::SetTesterMode(bool on) {
  Launch().testerMode = on;
}

}  // namespace engine
