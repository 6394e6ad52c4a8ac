#pragma once
// What the runtime keeps of a described field: its name and how to read, write and copy it.
// The read and write routines work on a scene file's JSON values; only their type is named
// here (the JSON library's forward header), they are made by engine/assets/fields.h where a
// type's fields are described, and only assets runs them. Copying needs no file format:
// Instantiate (engine/core) runs it with a map from the originals to their copies.
#include <cstdint>
#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/object_id.h"
#include "engine/base/small_list.h"

namespace engine {

using Json = nlohmann::ordered_json;

class GameObject;
struct ReadContext;   // engine/assets/field_codec.h
struct WriteContext;  // engine/assets/field_codec.h

// Maps originals to copies while instantiating a hierarchy.
struct CopyContext {
  // Notes that `copy` was made of the object with id `original` (a later note replaces an
  // earlier one). O(1) on average.
  void Add(ObjectId original, Object* copy) {
    const std::uint64_t key = Key(original);
    if (!index_.empty()) {
      index_[key] = copy;
      return;
    }
    for (auto& [k, made] : listed_)
      if (k == key) {
        made = copy;
        return;
      }
    if (listed_.size() < kListed) {
      listed_.Add({key, copy});
      return;
    }
    for (const auto& [k, made] : listed_) index_.emplace(k, made);
    listed_.Clear();
    index_[key] = copy;
  }
  // The copy made of the object with this id, or null. O(1) on average.
  Object* Find(ObjectId id) const {
    const std::uint64_t key = Key(id);
    if (!index_.empty()) {
      auto it = index_.find(key);
      return it == index_.end() ? nullptr : it->second;
    }
    for (const auto& [k, made] : listed_)
      if (k == key) return made;
    return nullptr;
  }

 private:
  static std::uint64_t Key(ObjectId id) { return (std::uint64_t(id.index) << 32) | id.generation; }
  // Most copies are of a few objects: a short list searched in turn, with no table to build;
  // past kListed entries they move into a hash index.
  static constexpr std::size_t kListed = 16;
  struct Listed {
    std::uint64_t key;
    Object* made;
  };
  SmallList<Listed, kListed>
      listed_;  // inside the context: a copy of a few objects allocates nothing here
  std::unordered_map<std::uint64_t, Object*> index_;
};

// One described field: its name in scene files and its three routines (see above).
struct FieldDesc {
  std::string name;
  std::function<bool(void* self, const Json& value, ReadContext& ctx)> read;
  std::function<Json(const void* self, WriteContext& ctx)> write;
  std::function<void(const void* src, void* dst, CopyContext& ctx)> copy;
};

// A described field that names a template: an object its component copies while it runs
// (goods, workers). Loading follows them to refuse templates that would copy themselves.
struct TemplateFieldDesc {
  std::string name;
  std::function<GameObject*(const void* self)> target;  // the template, or null
};

// Copies every described field of `src` into `dst` (same type). O(fields).
void CopyDescribedFields(const std::vector<FieldDesc>& fields, const void* src, void* dst,
                         CopyContext& c);

}  // namespace engine
