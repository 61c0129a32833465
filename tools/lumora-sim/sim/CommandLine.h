#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>

// The option readers and the report writer that the simulate and journey sub-commands share.
namespace CommandLine {

// A finite decimal number, the whole text.
bool parseNumber(const std::string& s, double& out);
// A whole count of at most 19 digits, the whole text.
bool parseCount(const std::string& s, std::uint64_t& out);
// Writes `text` to the file at `path`, or to `out` when the path is "-"; false when the file
// cannot be written.
bool writeFile(const std::string& path, const std::string& text, std::ostream& out);

}  // namespace CommandLine
