#pragma once
// Small file and text operations. Paths are UTF-8 text; a path with an embedded NUL character is
// refused everywhere (the system would silently act on the shorter path before it).
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace BV {

class FileHelper {
 public:
  // The MD5 digest of the file's bytes as 32 upper-case hexadecimal digits; "" for a missing
  // file (no message) and, with the error "File is Error: {0} {1}", for a read error.
  // O(file size).
  static std::string MD5Hash(std::string_view path);
  // The bytes as UTF-8 text, cut before the first NUL, with pictographs U+1F300..U+1F6FF
  // removed; invalid sequences read as U+FFFD. "" for no bytes. O(size).
  static std::string TdrBytesToString(std::span<const std::uint8_t> bytes);
  // Writes the UTF-8 bytes of `str` into `bytes` from index 0, without a terminator. False and
  // nothing written when `bytes` is too small.
  static bool StringToTdrBytes(std::span<std::uint8_t> bytes, std::string_view str);
  // Display width up to the first NUL: 2 per UTF-16 unit of a character from U+0100 on (so 4
  // for characters beyond U+FFFF), 1 for any other. O(length).
  static std::int32_t GetStringVisualLength(std::string_view str);
  // The file's length in bytes; 0 when there is no such file.
  static std::int64_t GetFileSize(std::string_view path);
  // Deletes a regular file and logs "[Brenvo] 删除文件:{0}" at debug level; does nothing for an
  // empty path, a missing file or anything that is not a regular file (a folder is never
  // removed). True when a file was deleted.
  static bool DeleteFile(std::string_view path);
  // "0", or the number with "st"/"nd"/"rd"/"th" by its last digit (11 gives 11st, -1 gives -1th).
  static std::string GetOrdinalStr(std::int32_t num);
};

}  // namespace BV
