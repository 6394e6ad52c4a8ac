/*
 * Hashes, measures and deletes files, and converts between byte buffers and UTF-8 text. The text
 * functions share one decoder that steps through code points and turns bad input into U+FFFD, so
 * they agree on where a character ends and where a NUL cuts the text. File access goes through the
 * engine's file layer, whose failures become an empty string, 0 or false here.
 */
#include "game/framework/file_helper.h"

#include <optional>
#include <string>

#include "engine/system/files.h"
#include "game/framework/debugger.h"
#include "game/framework/md5.h"

namespace BV {
namespace {

// One code point from UTF-8 at `i` (advanced past it); U+FFFD for a bad sequence.
char32_t NextCodePoint(std::string_view s, std::size_t& i) {
  const auto lead = static_cast<unsigned char>(s[i++]);
  if (lead < 0x80) return lead;
  int extra = 0;
  char32_t cp = 0;
  // The smallest code point this sequence length may encode. Without it the overlong pair C0 80
  // would decode to 0 and be taken for the end of the text.
  char32_t min = 0;
  if ((lead & 0xE0) == 0xC0) {
    extra = 1, cp = lead & 0x1F, min = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    extra = 2, cp = lead & 0x0F, min = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    extra = 3, cp = lead & 0x07, min = 0x10000;
  } else {
    return 0xFFFD;
  }
  for (int k = 0; k < extra; ++k) {
    // The offending byte is not consumed and is read as the next lead: E4 41 gives U+FFFD and then
    // "A". The lead is already behind, so callers' loops still advance.
    if (i >= s.size() || (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) return 0xFFFD;
    // Each continuation byte adds six bits: E4 BD A0 goes 0x4, 0x13D, 0x4F60.
    cp = (cp << 6) | (static_cast<unsigned char>(s[i++]) & 0x3F);
  }
  if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0xFFFD;
  return cp;
}

// Expects a code point as NextCodePoint returns it; surrogates and values above U+10FFFF are not
// checked here.
void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

bool IsPictograph(char32_t cp) {
  return cp >= 0x1F300 && cp <= 0x1F6FF;
}

}  // namespace

std::string FileHelper::MD5Hash(std::string_view path) {
  // Tested first so that a missing file or a folder gives "" without an error line; only a failed
  // read is logged.
  if (!engine::Files::IsRegularFile(path)) return "";
  const engine::Result<std::string> bytes = engine::Files::Read(path);
  if (!bytes) {
    Debugger::LogError("File is Error: {0} {1}", std::string(path), bytes.error());
    return "";
  }
  Md5 md5;
  md5.Update(bytes->data(), bytes->size());
  return md5.FinishHex();
}

std::string FileHelper::TdrBytesToString(std::span<const std::uint8_t> bytes) {
  if (bytes.empty()) return "";
  std::string_view raw(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  std::string out;
  // Just a starting size: one invalid byte grows to the three bytes of U+FFFD.
  out.reserve(raw.size());
  for (std::size_t i = 0; i < raw.size();) {
    const char32_t cp = NextCodePoint(raw, i);
    if (cp == 0) break;
    if (!IsPictograph(cp)) AppendUtf8(out, cp);
  }
  return out;
}

// Bytes behind the text keep their old values, so a reused buffer must be cleared if
// TdrBytesToString is to stop at the end of the new text.
bool FileHelper::StringToTdrBytes(std::span<std::uint8_t> bytes, std::string_view str) {
  if (str.size() > bytes.size()) return false;
  std::memcpy(bytes.data(), str.data(), str.size());
  return true;
}

std::int32_t FileHelper::GetStringVisualLength(std::string_view str) {
  std::int32_t length = 0;
  for (std::size_t i = 0; i < str.size();) {
    const char32_t cp = NextCodePoint(str, i);
    if (cp == 0) break;
    // "A" adds 1, U+4F60 adds 2 and U+1F600 adds 4, 7 together; an invalid sequence counts 2 as
    // U+FFFD.
    if (cp > 0xFFFF)
      length += 4;
    else
      length += cp >= 256 ? 2 : 1;
  }
  return length;
}

std::int64_t FileHelper::GetFileSize(std::string_view path) {
  return engine::Files::Size(path).value_or(0);
}

bool FileHelper::DeleteFile(std::string_view path) {
  if (!engine::Files::Remove(path)) return false;
  Debugger::LogDebug("[Brenvo] 删除文件:{0}", std::string(path));
  return true;
}

std::string FileHelper::GetOrdinalStr(std::int32_t num) {
  if (num == 0) return "0";
  const char* suffix = "th";
  // The remainder keeps the sign of num, so negative numbers match no case and take "th", while 22
  // leaves 2 and gives "22nd".
  switch (num % 10) {
    case 1:
      suffix = "st";
      break;
    case 2:
      suffix = "nd";
      break;
    case 3:
      suffix = "rd";
      break;
    default:
      break;
  }
  return std::to_string(num) + suffix;
}

}  // namespace BV
