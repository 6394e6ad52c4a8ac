#include "engine/data/wire_writer.h"

#include <google/protobuf/io/coded_stream.h>
#include <google/protobuf/io/zero_copy_stream_impl_lite.h>

#include <cstring>

namespace engine {

using google::protobuf::io::CodedOutputStream;
using google::protobuf::io::StringOutputStream;

// The coded stream buffers into the text's spare room and trims the text when it goes away,
// so it has to be destroyed before the text is read: declared after the string stream.
struct WireWriter::Stream {
  explicit Stream(std::string& bytes) : text(&bytes), out(&text) {}
  StringOutputStream text;
  CodedOutputStream out;
};

WireWriter::WireWriter(std::string& bytes) : stream_(std::make_unique<Stream>(bytes)) {}

WireWriter::~WireWriter() = default;

void WireWriter::WriteTag(std::uint32_t tag) {
  stream_->out.WriteTag(tag);
}

void WireWriter::WriteVarint32(std::uint32_t value) {
  stream_->out.WriteVarint32(value);
}

void WireWriter::WriteVarint32SignExtended(std::int32_t value) {
  stream_->out.WriteVarint32SignExtended(value);
}

void WireWriter::WriteLittleEndian32(std::uint32_t value) {
  stream_->out.WriteLittleEndian32(value);
}

void WireWriter::WriteString(std::string_view text) {
  stream_->out.WriteRaw(text.data(), static_cast<int>(text.size()));
}

void WireWriter::WriteInt32Field(int field, std::int32_t value) {
  WriteTag(wire::MakeTag(field, wire::WIRETYPE_VARINT));
  WriteVarint32SignExtended(value);
}

void WireWriter::WriteFloatField(int field, float value) {
  std::uint32_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  WriteTag(wire::MakeTag(field, wire::WIRETYPE_FIXED32));
  WriteLittleEndian32(bits);
}

void WireWriter::WriteStringField(int field, std::string_view text) {
  WriteTag(wire::MakeTag(field, wire::WIRETYPE_LENGTH_DELIMITED));
  WriteVarint32(static_cast<std::uint32_t>(text.size()));
  WriteString(text);
}

}  // namespace engine
