// The "Range" header of a package request is the client's text: any header against any file
// size must be refused, be found unsatisfiable, or give an inclusive range inside the file.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "server/http/StaticFileHandler.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 8) return 0;
  // the first eight bytes are the file size, the rest the header
  std::uint64_t fileSize = 0;
  std::memcpy(&fileSize, data, sizeof fileSize);
  if (data[0] & 1) fileSize %= 100000;  // small sizes half the time, where the edges are
  const std::string header(reinterpret_cast<const char*>(data + 8), size - 8);
  std::uint64_t first = 0, last = 0;
  bool satisfiable = true;
  if (lumora::server::StaticFileHandler::parseRange(header, fileSize, first, last, satisfiable) && satisfiable) {
    if (first > last || last >= fileSize) {
      std::fprintf(stderr, "range %llu-%llu accepted for a file of %llu bytes\n", static_cast<unsigned long long>(first),
                   static_cast<unsigned long long>(last), static_cast<unsigned long long>(fileSize));
      std::abort();
    }
  }
  return 0;
}
