/*
 * Loads files below the resources root and exposes the process's launch settings through static
 * accessors. Getters and setters go through the same LaunchSettings object, so a changed root
 * applies from the next load on. Loading gives an empty optional both for a rejected path and for
 * a failed read.
 */
#include "engine/assets/resources.h"

#include "engine/base/launch_settings.h"
#include "engine/system/files.h"

namespace engine {
namespace {

LaunchSettings& Launch() {
  return LaunchSettings::Get();
}

// A resource path must stay inside the root: no absolute paths, no "..".
bool IsSafeRelative(const std::filesystem::path& p) {
  // On Windows "C:file" has a root name yet is not absolute, so it needs its own test.
  if (p.empty() || p.is_absolute() || p.has_root_name()) return false;
  // Compares whole path components, so "a/../b" is refused while a name such as "a..b" passes.
  for (const auto& part : p)
    if (part == "..") return false;
  return true;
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
  Result<std::string> bytes = Files::Read((Launch().resourcesRoot / rel).string());
  if (!bytes) return std::nullopt;
  return std::move(bytes).value();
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
  // Must run before root is moved from below. It also replaces any earlier Resources::SetRoot, so
  // a custom resources root has to be set after this call.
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
