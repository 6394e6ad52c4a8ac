/*
 * Turns a built mesh into the bytes of a file and back, with digests that tell whether the file
 * still fits its scene and its boxes. Writer and Reader fix the byte order, so Encode and Decode
 * must handle the same fields in the same order. Decode checks the layout first, then the scene
 * digest, then the input digest, and only then hands the body to NavMeshData.
 */
#include "engine/nav/nav_mesh_bake.h"

#include <cstring>

namespace engine {
namespace {

// FNV-1a, 64 bits: stable across runs and platforms, which is all a file check needs.
struct DigestBuilder {
  std::uint64_t value = 14695981039346656037ull;
  void Add(const void* data, std::size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) value = (value ^ bytes[i]) * 1099511628211ull;
  }
  void Add(float f) { Add(&f, sizeof f); }
  void Add(const glm::vec3& v) {
    Add(v.x);
    Add(v.y);
    Add(v.z);
  }
};

// Bumped whenever the builder's stages or parameters change what a mesh is made of.
constexpr std::uint32_t kBuilderVersion = 1;

class Writer {
 public:
  // Low byte first on every machine: 0x01020304 is written as 04 03 02 01.
  void U32(std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(char((v >> (8 * i)) & 0xff));
  }
  void U64(std::uint64_t v) {
    U32(std::uint32_t(v));
    U32(std::uint32_t(v >> 32));
  }
  void F32(float f) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &f, sizeof bits);
    U32(bits);
  }
  std::string out;
};

// Reads forward through bytes it does not own, so they must outlive it and the views Bytes gives
// out. A false return means too few bytes were left.
class Reader {
 public:
  explicit Reader(std::string_view bytes) : bytes_(bytes) {}
  bool U32(std::uint32_t& v) {
    // The cursor never passes the end, so this subtraction cannot wrap; at_ + 4 > size is avoided
    // for the same reason in Bytes, where n comes from the file.
    if (bytes_.size() - at_ < 4) return false;
    v = 0;
    for (int i = 0; i < 4; ++i)
      v |= std::uint32_t(static_cast<unsigned char>(bytes_[at_ + i])) << (8 * i);
    at_ += 4;
    return true;
  }
  bool U64(std::uint64_t& v) {
    std::uint32_t low = 0, high = 0;
    if (!U32(low) || !U32(high)) return false;
    v = std::uint64_t(high) << 32 | low;
    return true;
  }
  bool F32(float& f) {
    std::uint32_t bits = 0;
    if (!U32(bits)) return false;
    std::memcpy(&f, &bits, sizeof f);
    return true;
  }
  bool Bytes(std::size_t n, std::string_view& out) {
    if (bytes_.size() - at_ < n) return false;
    out = bytes_.substr(at_, n);
    at_ += n;
    return true;
  }
  bool AtEnd() const { return at_ == bytes_.size(); }

 private:
  std::string_view bytes_;
  std::size_t at_ = 0;
};

}  // namespace

// "Level1.json" has 11 characters, is cut to 6 and becomes "Level1.nav". A name without the
// extension just gets ".nav" added.
std::string NavMeshBake::FileFor(std::string_view sceneFile) {
  std::string file(sceneFile);
  if (file.size() > 5 && file.ends_with(".json")) file.resize(file.size() - 5);
  return file + ".nav";
}

std::uint64_t NavMeshBake::InputDigest(const NavMeshBuildInput& input) {
  DigestBuilder d;
  d.Add(&kBuilderVersion, sizeof kBuilderVersion);
  for (const auto* boxes : {&input.floors, &input.obstacles}) {
    const std::uint64_t count = boxes->size();
    // The count marks where one list ends. Without it, two floors and one obstacle would give the
    // same bytes as one floor and two obstacles with the same boxes. Box order counts too.
    d.Add(&count, sizeof count);
    for (const NavBox& box : *boxes) {
      d.Add(box.min);
      d.Add(box.max);
    }
  }
  const NavMeshBuildSettings& s = input.settings;
  for (float f :
       {s.agent.radius, s.agent.height, s.agent.climb, s.cellSize, s.cellHeight, s.maxSlope})
    d.Add(f);
  return d.value;
}

std::uint64_t NavMeshBake::SceneDigest(std::string_view sceneBytes) {
  DigestBuilder d;
  d.Add(sceneBytes.data(), sceneBytes.size());
  return d.value;
}

std::string NavMeshBake::Encode(const NavMeshData& mesh, std::uint64_t sceneDigest,
                                std::uint64_t inputDigest) {
  const std::string body = mesh.SerializedBytes();
  if (body.empty()) return {};
  Writer w;
  w.out.append(kMagic);
  w.U64(sceneDigest);
  w.U64(inputDigest);
  w.U32(std::uint32_t(mesh.PolygonCount()));
  const NavAgentShape& shape = mesh.AgentShape();
  w.F32(shape.radius);
  w.F32(shape.height);
  w.F32(shape.climb);
  w.U32(std::uint32_t(body.size()));
  w.out.append(body);
  return w.out;
}

Result<std::shared_ptr<const NavMeshData>> NavMeshBake::Decode(std::string_view bytes,
                                                               std::uint64_t sceneDigest,
                                                               std::uint64_t inputDigest) {
  Reader r(bytes);
  std::string_view magic, body;
  std::uint64_t madeFromScene = 0, madeFromInput = 0;
  std::uint32_t polygons = 0, bodySize = 0;
  NavAgentShape shape;
  if (!r.Bytes(kMagic.size(), magic) || magic != kMagic)
    return Fail("is not a baked navigation mesh");
  // The body must end exactly where the file does, so both missing and extra bytes fail here.
  if (!r.U64(madeFromScene) || !r.U64(madeFromInput) || !r.U32(polygons) || !r.F32(shape.radius) ||
      !r.F32(shape.height) || !r.F32(shape.climb) || !r.U32(bodySize) || !r.Bytes(bodySize, body) ||
      !r.AtEnd()) {
    return Fail("is truncated or damaged");
  }
  // The scene is compared first: a wrong scene is an error even when the input differs too, while
  // a wrong input alone is a success holding null.
  if (madeFromScene != sceneDigest) return Fail("was made from another version of its scene");
  // Other obstacles: built on the spot instead.
  if (madeFromInput != inputDigest) return std::shared_ptr<const NavMeshData>();
  return NavMeshData::FromSerializedBytes(body, shape, int(polygons));
}

}  // namespace engine
