#include "engine/assets/resources.h"

#include <cstdlib>
#include <fstream>
#include <iterator>

namespace engine {
namespace {

std::filesystem::path DefaultAssetsRoot() {
  if (const char* env = std::getenv("IDLE_FACTORY_ASSETS"); env && *env) return env;
#ifdef IF_DEFAULT_ASSETS_DIR
  return IF_DEFAULT_ASSETS_DIR;
#else
  return "assets";
#endif
}

std::filesystem::path DefaultDataPath() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
    return std::filesystem::path(xdg) / "idle-factory";
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::filesystem::path(home) / ".local/share/idle-factory";
  return std::filesystem::current_path() / "idle-factory-data";
}

struct Paths {
  std::filesystem::path assets = DefaultAssetsRoot();
  std::filesystem::path resources = assets / "Resources";
  std::filesystem::path data = DefaultDataPath();
  bool editor = false;
};

Paths& State() {
  static Paths paths;
  return paths;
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
  auto file = State().resources / rel;
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) return std::nullopt;
  return ReadFile(file);
}

const std::filesystem::path& Resources::Root() { return State().resources; }
void Resources::SetRoot(std::filesystem::path root) { State().resources = std::move(root); }

const std::filesystem::path& Assets::Root() { return State().assets; }
void Assets::SetRoot(std::filesystem::path root) {
  State().resources = root / "Resources";
  State().assets = std::move(root);
}

const std::filesystem::path& Application::persistentDataPath() { return State().data; }
void Application::SetPersistentDataPath(std::filesystem::path path) {
  State().data = std::move(path);
}
std::filesystem::path Application::workingDirectory() { return std::filesystem::current_path(); }
bool Application::isEditor() { return State().editor; }
void Application::SetIsEditor(bool editor) { State().editor = editor; }

}  // namespace engine
