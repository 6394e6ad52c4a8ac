#pragma once
// Scratch folders and folder settings for tests that touch files. ctest runs every case in its
// own process, many at once, so each folder's name carries the process id, a counter and the
// test's name; it is removed before use and again when the test ends.
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/assets/resources.h"
#include "engine/core/application.h"

namespace testing_support {

class ScratchFolder {
 public:
  // A fresh folder under the system's temporary folder; made now unless `create` is false
  // (for tests that check who creates it).
  explicit ScratchFolder(std::string_view prefix, bool create = true) {
    static std::atomic<int> counter{0};
    std::string name =
        std::string(prefix) + "_" + std::to_string(::getpid()) + "_" + std::to_string(counter++);
    if (const auto* info = ::testing::UnitTest::GetInstance()->current_test_info()) {
      name += "_";
      for (char c : std::string(info->name())) name += (c == '/' ? '_' : c);  // parameterised names
    }
    path_ = std::filesystem::temp_directory_path() / name;
    std::filesystem::remove_all(path_);
    if (create) std::filesystem::create_directories(path_);
  }
  ~ScratchFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::filesystem::path& rest) const { return path_ / rest; }

 private:
  std::filesystem::path path_;
};

// Points the persistent data folder somewhere else for the life of the object.
class ScopedDataFolder {
 public:
  explicit ScopedDataFolder(const std::filesystem::path& folder)
      : previous_(engine::Application::persistentDataPath()) {
    engine::Application::SetPersistentDataPath(folder);
  }
  ~ScopedDataFolder() { engine::Application::SetPersistentDataPath(previous_); }
  ScopedDataFolder(const ScopedDataFolder&) = delete;
  ScopedDataFolder& operator=(const ScopedDataFolder&) = delete;

 private:
  std::filesystem::path previous_;
};

// Points the resources root somewhere else for the life of the object.
class ScopedResourcesRoot {
 public:
  explicit ScopedResourcesRoot(const std::filesystem::path& root)
      : previous_(engine::Resources::Root()) {
    engine::Resources::SetRoot(root);
  }
  ~ScopedResourcesRoot() { engine::Resources::SetRoot(previous_); }
  ScopedResourcesRoot(const ScopedResourcesRoot&) = delete;
  ScopedResourcesRoot& operator=(const ScopedResourcesRoot&) = delete;

 private:
  std::filesystem::path previous_;
};

// Points the assets root (scenes/ and the rest) at `root` for one test, then back. Setting it
// moves the resources root too: make this one first when both are scoped.
class ScopedAssetsRoot {
 public:
  explicit ScopedAssetsRoot(const std::filesystem::path& root)
      : previous_(engine::Assets::Root()), previousResources_(engine::Resources::Root()) {
    engine::Assets::SetRoot(root);
  }
  ~ScopedAssetsRoot() {
    engine::Assets::SetRoot(previous_);
    engine::Resources::SetRoot(previousResources_);
  }
  ScopedAssetsRoot(const ScopedAssetsRoot&) = delete;
  ScopedAssetsRoot& operator=(const ScopedAssetsRoot&) = delete;

 private:
  std::filesystem::path previous_;
  std::filesystem::path previousResources_;
};

}  // namespace testing_support
