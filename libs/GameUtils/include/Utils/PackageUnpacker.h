#pragma once

#include <atomic>
#include <string>

namespace GameUtils {

// Unpacks one downloaded package archive without trusting it.
//
// Every entry is checked before anything is written: a name must be relative, free of
// ".." segments (with either separator), of drive letters and control characters, and
// must stay inside the unpack directory; links and other special entries are refused; the
// declared sizes and the entry count must fit the limits. One bad entry rejects the whole
// archive. The entries are then inflated into a staging folder (beside the destination,
// so moving is a rename), counting every byte so an archive that lies about its sizes is
// stopped at the limit, and checked against their CRC. Only a complete staging tree is
// moved into the destination, file by file, replacing older files of the same names; the
// destination is untouched by a refused archive.
//
// Created by FileDownloader for one unpack, on the download thread.
class PackageUnpacker {
 public:
  // `cancel`, when given, is polled between pieces; setting it makes unpack() fail.
  PackageUnpacker(long long maxUnpackedBytes, long long maxEntries, const std::atomic<bool>* cancel = nullptr);

  // False on any refusal or error (see error()); the staging folder is removed either way.
  bool unpack(const std::string& zipPath, const std::string& destination, const std::string& staging);
  const std::string& error() const { return error_; }

  // The entry name as a relative '/'-separated path ("dir/" keeps its trailing slash),
  // or empty when the name is unsafe. Backslashes count as separators.
  static std::string safeEntryName(const std::string& name);

 private:
  long long maxUnpackedBytes_;
  long long maxEntries_;
  const std::atomic<bool>* cancel_;
  std::string error_;
};

}  // namespace GameUtils
