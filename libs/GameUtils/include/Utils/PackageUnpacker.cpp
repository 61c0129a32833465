#include "libs/GameUtils/include/Utils/PackageUnpacker.h"

#include <Poco/Exception.h>
#include <Poco/Zip/ParseCallback.h>
#include <Poco/Zip/ZipArchive.h>
#include <Poco/Zip/ZipCommon.h>
#include <Poco/Zip/ZipException.h>
#include <Poco/Zip/ZipFileInfo.h>
#include <Poco/Zip/ZipLocalFileHeader.h>
#include <Poco/Zip/ZipStream.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <cctype>
#include <set>
#include <stdexcept>
#include <vector>

namespace fs = std::filesystem;

namespace GameUtils {

namespace {

// One checked entry of the archive, by its raw name.
struct Entry {
  std::string relative;  // safe name without a trailing slash
  bool directory = false;
  Poco::UInt64 size = 0;  // declared by the central directory
};

using Entries = std::map<std::string, Entry>;

constexpr std::size_t kPiece = 8192;

struct Refused : std::runtime_error {
  using std::runtime_error::runtime_error;
};

bool cancelled(const std::atomic<bool>* cancel) { return cancel && cancel->load(); }

std::uint16_t le16(const unsigned char* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }
std::uint32_t le32(const unsigned char* p) {
  return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
         (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
std::uint64_t le64(const unsigned char* p) { return le32(p) | (static_cast<std::uint64_t>(le32(p + 4)) << 32); }

// What the central directory says of one entry, read from the raw bytes: the zip library
// keeps the external attributes private (they are where a link hides), and hands the
// compression method out as an enumeration that cannot hold every 16-bit value a file may
// carry.
struct CentralRecord {
  std::uint32_t externalAttributes = 0;
  std::uint16_t method = 0;
};

// Every central-directory entry, by name.
std::map<std::string, CentralRecord> readCentralDirectory(std::istream& in) {
  in.seekg(0, std::ios::end);
  const auto size = static_cast<std::uint64_t>(in.tellg());
  // the end record is 22 bytes plus a comment of at most 65535
  const std::uint64_t tail = std::min<std::uint64_t>(size, 22 + 65535);
  std::vector<unsigned char> buf(tail);
  in.seekg(static_cast<std::streamoff>(size - tail));
  in.read(reinterpret_cast<char*>(buf.data()), static_cast<std::streamsize>(tail));
  if (!in || tail < 22) throw Refused("damaged archive: no end record");
  std::size_t end = std::string::npos;
  for (std::size_t i = tail - 22 + 1; i-- > 0;) {
    if (le32(&buf[i]) == 0x06054b50u) {
      end = i;
      break;
    }
  }
  if (end == std::string::npos) throw Refused("damaged archive: no end record");
  std::uint64_t count = le16(&buf[end + 10]);
  std::uint64_t offset = le32(&buf[end + 16]);
  if (count == 0xffffu || offset == 0xffffffffu) {
    // zip64: the locator sits just before the end record
    if (end < 20 || le32(&buf[end - 20]) != 0x07064b50u) throw Refused("damaged archive: no zip64 locator");
    const std::uint64_t recordAt = le64(&buf[end - 20 + 8]);
    unsigned char rec[56];
    in.seekg(static_cast<std::streamoff>(recordAt));
    in.read(reinterpret_cast<char*>(rec), sizeof rec);
    if (!in || le32(rec) != 0x06064b50u) throw Refused("damaged archive: no zip64 end record");
    count = le64(rec + 32);
    offset = le64(rec + 48);
  }
  std::map<std::string, CentralRecord> records;
  in.seekg(static_cast<std::streamoff>(offset));
  for (std::uint64_t i = 0; i < count; ++i) {
    unsigned char h[46];
    in.read(reinterpret_cast<char*>(h), sizeof h);
    if (!in || le32(h) != 0x02014b50u) throw Refused("damaged archive: bad central directory");
    std::string name(le16(h + 28), '\0');
    in.read(name.data(), static_cast<std::streamsize>(name.size()));
    in.seekg(le16(h + 30) + le16(h + 32), std::ios::cur);
    if (!in) throw Refused("damaged archive: bad central directory");
    CentralRecord record;
    record.externalAttributes = le32(h + 38);
    record.method = le16(h + 10);
    if (!records.emplace(name, record).second) throw Refused("duplicate entry " + name);
  }
  return records;
}

// Unix file type bits of the external attributes: links, devices and pipes are refused.
bool isSpecialEntry(std::uint32_t externalAttributes) {
  const std::uint32_t type = (externalAttributes >> 16) & 0170000u;
  return type != 0 && type != 0100000u && type != 0040000u;
}

std::string describe(const std::string& rawName) {
  std::string shown;
  for (char c : rawName) {
    const auto u = static_cast<unsigned char>(c);
    shown += (u < 0x20 || u == 0x7f) ? '?' : c;
  }
  return "\"" + shown + "\"";
}

// First pass: reads every local header and the central directory and checks them all.
Entries checkArchive(const std::string& zipPath, long long maxUnpackedBytes, long long maxEntries) {
  std::ifstream in(zipPath, std::ios::binary);
  if (!in) throw Refused("cannot open " + zipPath);
  std::unique_ptr<Poco::Zip::ZipArchive> archive;
  try {
    archive = std::make_unique<Poco::Zip::ZipArchive>(in);
  } catch (const Poco::Exception& e) {
    throw Refused("damaged archive: " + e.displayText());
  }

  in.clear();
  const auto records = readCentralDirectory(in);
  if (records.size() != static_cast<std::size_t>(std::distance(archive->fileInfoBegin(), archive->fileInfoEnd()))) {
    throw Refused("damaged archive: central directory does not match");
  }

  Entries entries;
  long long declared = 0;
  for (auto it = archive->fileInfoBegin(); it != archive->fileInfoEnd(); ++it) {
    const Poco::Zip::ZipFileInfo& info = it->second;
    const std::string& raw = info.getFileName();
    const std::string safe = PackageUnpacker::safeEntryName(raw);
    if (safe.empty()) throw Refused("unsafe entry name " + describe(raw));
    const auto record = records.find(raw);
    if (record == records.end()) throw Refused("damaged archive: central directory does not match");
    if (isSpecialEntry(record->second.externalAttributes)) throw Refused("link or special file " + describe(raw));
    if (info.isEncrypted()) throw Refused("encrypted entry " + describe(raw));
    const std::uint16_t method = record->second.method;
    if (method != Poco::Zip::ZipCommon::CM_STORE && method != Poco::Zip::ZipCommon::CM_DEFLATE) {
      throw Refused("unsupported compression of " + describe(raw));
    }
    if (static_cast<long long>(entries.size()) >= maxEntries) throw Refused("too many entries");
    Entry e;
    e.directory = safe.back() == '/';
    e.relative = e.directory ? safe.substr(0, safe.size() - 1) : safe;
    e.size = info.getUncompressedSize();
    if (e.directory && e.size != 0) throw Refused("directory with data " + describe(raw));
    if (e.size > static_cast<Poco::UInt64>(maxUnpackedBytes) ||
        declared + static_cast<long long>(e.size) > maxUnpackedBytes) {
      throw Refused("unpacked size over the limit");
    }
    declared += static_cast<long long>(e.size);
    entries.emplace(raw, e);
  }
  if (entries.empty()) throw Refused("archive holds no entries");

  // The local headers are what gets unpacked: they must be exactly the checked entries.
  std::size_t headers = 0;
  for (auto it = archive->headerBegin(); it != archive->headerEnd(); ++it, ++headers) {
    const std::string& raw = it->second.getFileName();
    if (!entries.count(raw)) throw Refused("entry " + describe(raw) + " missing from the central directory");
  }
  if (headers != entries.size()) throw Refused("central directory lists entries the archive does not hold");

  // Two names that normalise to one path, or a file that another entry uses as a folder,
  // would make the result depend on entry order.
  std::set<std::string> files;
  for (const auto& [raw, e] : entries) {
    if (!e.directory) files.insert(e.relative);
  }
  // Names are compared without case: on a case-insensitive disk "a.png" and "A.png" are one
  // file, and which one stays would depend on the order.
  std::set<std::string> seen;
  for (const auto& [raw, e] : entries) {
    std::string folded = e.relative;
    for (char& c : folded) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (!seen.insert(folded).second) throw Refused("duplicate entry " + describe(raw) + " (names differ only in case)");
    for (std::size_t slash = e.relative.find('/'); slash != std::string::npos;
         slash = e.relative.find('/', slash + 1)) {
      if (files.count(e.relative.substr(0, slash))) throw Refused("entry " + describe(raw) + " is below a file");
    }
  }
  return entries;
}

// Second pass: writes each entry into the staging folder, counting bytes.
class StagingWriter : public Poco::Zip::ParseCallback {
 public:
  StagingWriter(const Entries& entries, const fs::path& staging, long long maxUnpackedBytes,
                const std::atomic<bool>* cancel)
      : entries_(entries), staging_(staging), maxUnpackedBytes_(maxUnpackedBytes), cancel_(cancel) {}

  bool handleZipEntry(std::istream& zipStream, const Poco::Zip::ZipLocalFileHeader& hdr) override {
    if (cancelled(cancel_)) throw Refused("stopped");
    const auto it = entries_.find(hdr.getFileName());
    if (it == entries_.end()) throw Refused("unchecked entry " + describe(hdr.getFileName()));
    const Entry& entry = it->second;
    const fs::path target = (staging_ / entry.relative).lexically_normal();
    const auto rel = target.lexically_relative(staging_);
    if (rel.empty() || *rel.begin() == "..") throw Refused("entry " + describe(hdr.getFileName()) + " leaves the folder");

    std::error_code ec;
    fs::create_directories(entry.directory ? target : target.parent_path(), ec);
    if (ec) throw Refused("cannot create folder for " + describe(hdr.getFileName()) + ": " + ec.message());

    Poco::Zip::ZipInputStream data(zipStream, hdr, false);
    data.exceptions(std::ios::badbit);  // pass the library's own errors (CRC, inflate) on
    std::ofstream out;
    if (!entry.directory) {
      out.open(target, std::ios::binary | std::ios::trunc);
      if (!out) throw Refused("cannot write " + target.string());
    }
    std::vector<char> piece(kPiece);
    Poco::UInt64 written = 0;
    for (;;) {
      if (cancelled(cancel_)) throw Refused("stopped");
      data.read(piece.data(), static_cast<std::streamsize>(piece.size()));
      const auto got = static_cast<std::size_t>(data.gcount());
      if (got == 0) break;
      written += got;
      total_ += static_cast<long long>(got);
      // an archive that lies about its sizes is cut off here, not after the disk is full
      if (written > entry.size || total_ > maxUnpackedBytes_) {
        throw Refused("entry " + describe(hdr.getFileName()) + " is larger than declared");
      }
      if (entry.directory) throw Refused("directory with data " + describe(hdr.getFileName()));
      out.write(piece.data(), static_cast<std::streamsize>(got));
      if (!out) throw Refused("cannot write " + target.string());
    }
    if (written != entry.size) throw Refused("entry " + describe(hdr.getFileName()) + " is shorter than declared");
    if (!data.crcValid()) throw Refused("checksum error in " + describe(hdr.getFileName()));
    if (!entry.directory) {
      out.close();
      if (!out) throw Refused("cannot write " + target.string());
    }
    handled_.insert(it->first);
    return true;
  }

  // Entries the library reports without data (folders, empty files) are made here.
  void finish() {
    for (const auto& [raw, entry] : entries_) {
      if (handled_.count(raw)) continue;
      if (entry.size != 0) throw Refused("archive ended before " + describe(raw));
      const fs::path target = staging_ / entry.relative;
      std::error_code ec;
      fs::create_directories(entry.directory ? target : target.parent_path(), ec);
      if (ec) throw Refused("cannot create folder for " + describe(raw) + ": " + ec.message());
      if (!entry.directory) {
        std::ofstream out(target, std::ios::binary | std::ios::trunc);
        if (!out) throw Refused("cannot write " + target.string());
      }
    }
  }

 private:
  const Entries& entries_;
  fs::path staging_;
  long long maxUnpackedBytes_;
  const std::atomic<bool>* cancel_;
  long long total_ = 0;
  std::set<std::string> handled_;
};

// Moves the staged tree into the destination: a missing item moves whole (one rename), a
// folder present on both sides is merged, anything else is replaced.
void mergeInto(const fs::path& from, const fs::path& to) {
  for (const auto& item : fs::directory_iterator(from)) {
    const fs::path target = to / item.path().filename();
    const auto existing = fs::symlink_status(target);
    if (fs::exists(existing)) {
      if (item.is_directory() && fs::is_directory(existing)) {
        mergeInto(item.path(), target);
        continue;
      }
      // a link or an item of the other kind goes; never follow a link out of the folder
      if (fs::is_directory(existing) || item.is_directory()) fs::remove_all(target);
    }
    fs::rename(item.path(), target);
  }
}

}  // namespace

PackageUnpacker::PackageUnpacker(long long maxUnpackedBytes, long long maxEntries, const std::atomic<bool>* cancel)
    : maxUnpackedBytes_(maxUnpackedBytes), maxEntries_(maxEntries), cancel_(cancel) {}

std::string PackageUnpacker::safeEntryName(const std::string& name) {
  if (name.empty() || name.front() == '/' || name.front() == '\\') return {};
  std::string result;
  std::string segment;
  bool trailingSlash = false;
  auto flush = [&]() -> bool {
    if (segment == "..") return false;
    if (!segment.empty() && segment != ".") {
      if (!result.empty()) result += '/';
      result += segment;
    }
    segment.clear();
    return true;
  };
  for (char c : name) {
    const auto u = static_cast<unsigned char>(c);
    if (u < 0x20 || u == 0x7f || c == ':') return {};  // control characters, drive letters, streams
    if (c == '/' || c == '\\') {
      if (!flush()) return {};
      trailingSlash = true;
    } else {
      segment += c;
      trailingSlash = false;
    }
  }
  if (!flush() || result.empty()) return {};
  if (trailingSlash) result += '/';
  return result;
}

bool PackageUnpacker::unpack(const std::string& zipPath, const std::string& destination, const std::string& staging) {
  error_.clear();
  const fs::path stagingDir = fs::path(staging).lexically_normal();
  std::error_code ec;
  try {
    const Entries entries = checkArchive(zipPath, maxUnpackedBytes_, maxEntries_);
    fs::remove_all(stagingDir);  // leftovers of an interrupted run
    fs::create_directories(stagingDir);
    {
      std::ifstream in(zipPath, std::ios::binary);
      if (!in) throw Refused("cannot open " + zipPath);
      StagingWriter writer(entries, stagingDir, maxUnpackedBytes_, cancel_);
      Poco::Zip::ZipArchive walk(in, writer);
      writer.finish();
    }
    if (cancelled(cancel_)) throw Refused("stopped");
    fs::create_directories(destination);
    mergeInto(stagingDir, destination);
  } catch (const Refused& e) {
    error_ = e.what();
  } catch (const Poco::Exception& e) {
    error_ = "damaged archive: " + e.displayText();
  } catch (const std::exception& e) {
    error_ = std::string("unpacking failed: ") + e.what();
  }
  fs::remove_all(stagingDir, ec);
  return error_.empty();
}

}  // namespace GameUtils
