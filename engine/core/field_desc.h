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

namespace engine {

using Json = nlohmann::ordered_json;

struct ReadContext;   // engine/assets/field_codec.h
struct WriteContext;  // engine/assets/field_codec.h

// Maps originals to copies while instantiating a hierarchy.
struct CopyContext {
  std::unordered_map<std::uint64_t, Object*> remap;
  // The map's key of an original's id. O(1).
  static std::uint64_t Key(ObjectId id) { return (std::uint64_t(id.index) << 32) | id.generation; }
  // The copy made of the object with this id, or null. O(1).
  Object* Find(ObjectId id) const {
    auto it = remap.find(Key(id));
    return it == remap.end() ? nullptr : it->second;
  }
};

// One described field: its name in scene files and its three routines (see above).
struct FieldDesc {
  std::string name;
  std::function<bool(void* self, const Json& value, ReadContext& ctx)> read;
  std::function<Json(const void* self, WriteContext& ctx)> write;
  std::function<void(const void* src, void* dst, CopyContext& ctx)> copy;
};

// Copies every described field of `src` into `dst` (same type). O(fields).
void CopyDescribedFields(const std::vector<FieldDesc>& fields, const void* src, void* dst,
                         CopyContext& c);

}  // namespace engine
