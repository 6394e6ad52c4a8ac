#pragma once
// Error and log lines are one line each: outside text quoted in them (a name, a key, a path from
// a file or the command line) could otherwise split a line or steer the terminal.
#include <string>
#include <string_view>

namespace engine {

// `text` with every control character written out: newline, carriage return and tab as \n, \r
// and \t, other C0 bytes and DEL as \xNN, and C1 controls (UTF-8 U+0080 to U+009F) as \u00NN.
// Other bytes, multi-byte UTF-8 included, are kept. O(text); may be called anywhere.
std::string OneLine(std::string_view text);

}  // namespace engine
