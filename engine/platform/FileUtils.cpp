/*
 * Finds, reads and replaces whole files through direct POSIX calls. Relative names are resolved by
 * fullPathForFilename(), which reads and file existence checks share, while writes and removals
 * take the path as given. Two mutexes split the state: mutex_ guards the writable path and the
 * search list and is released before disk work, whereas writeMutex_ is held through a whole write
 * because writers of one path share its temporary file. A write fills that file, syncs it if
 * asked, puts it in place and then, if durable, syncs the directory.
 */
#include "engine/platform/FileUtils.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/platform/Console.h"

namespace engine {

namespace {

bool isAbsolute(const std::string& p) { return !p.empty() && p[0] == '/'; }

// An empty string stays empty instead of becoming "/", so an empty search directory means the
// working directory and an empty writable path still selects the default.
std::string withSlash(std::string p) {
  if (!p.empty() && p.back() != '/') p += '/';
  return p;
}

// stat follows symbolic links, so a link to a regular file counts, while a directory of that name
// does not.
bool regularFile(const std::string& p) {
  struct stat st;
  return ::stat(p.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::string parentOf(const std::string& path) {
  auto slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

// write may accept fewer bytes than asked: if it takes 4 of 10, the loop goes on from byte 4 with
// 6 left. A signal before any byte was written only causes a retry.
bool writeAll(int fd, const char* data, std::size_t size) {
  while (size > 0) {
    ssize_t n = ::write(fd, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

// A rename changes the directory, not the file, so the new entry needs its own fsync to survive a
// power loss.
bool syncDirectory(const std::string& dir) {
  int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  bool ok = ::fsync(fd) == 0;
  ::close(fd);
  return ok;
}

// Swaps the finished temporary file with an existing regular file, then drops the old one.
// As atomic as rename for the path, but ext4 starts write-back of the new data on a rename
// over an existing file (a few hundred microseconds per store flush); the swap avoids it.
// The displaced old file stays as the next write's temporary file: making a new inode on
// every flush costs more than the whole write. Durable writes sync first, so they use plain
// rename. False: nothing was done.
bool exchangeInto(const std::string& temp, const std::string& path) {
  struct stat st;
  // lstat does not follow links, so a symbolic link at the path is refused here and the caller's
  // rename replaces the link itself.
  if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  return ::renameat2(AT_FDCWD, temp.c_str(), AT_FDCWD, path.c_str(), RENAME_EXCHANGE) == 0;
}

}  // namespace

FileUtils* FileUtils::getInstance() {
  static FileUtils instance;
  return &instance;
}

std::string FileUtils::defaultWritablePath() const {
  // A variable that is set but empty is skipped like an unset one.
  if (const char* dir = std::getenv("LUMORA_WRITABLE_DIR"); dir && *dir) return withSlash(dir);
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return withSlash(xdg) + "lumora/";
  const char* home = std::getenv("HOME");
  if (!home || !*home) home = "/tmp";
  return withSlash(home) + ".local/share/lumora/";
}

std::string FileUtils::getWritablePath() {
  std::string path;
  bool create = false;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (writablePath_.empty()) writablePath_ = defaultWritablePath();
    path = writablePath_;
    create = !writableCreated_;
  }
  // Directory creation runs without the lock. When it fails, the path is still returned and the
  // flag stays false, so the next call tries again.
  if (create) {
    if (createDirectory(path)) {
      std::lock_guard<std::mutex> lock(mutex_);
      // Another thread may have set a different path meanwhile; its directory has not been
      // created, so the flag must stay false for it.
      if (writablePath_ == path) writableCreated_ = true;
    } else {
      Console::log("FileUtils: cannot create the writable directory %s: %s", path.c_str(), std::strerror(errno));
    }
  }
  return path;
}

void FileUtils::setWritablePath(const std::string& path) {
  std::lock_guard<std::mutex> lock(mutex_);
  writablePath_ = withSlash(path);
  writableCreated_ = false;
}

void FileUtils::setSearchPaths(const std::vector<std::string>& paths) {
  std::lock_guard<std::mutex> lock(mutex_);
  searchPaths_.clear();
  for (const auto& p : paths) searchPaths_.push_back(withSlash(p));
}

void FileUtils::addSearchPath(const std::string& path, bool front) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (front) {
    searchPaths_.insert(searchPaths_.begin(), withSlash(path));
  } else {
    searchPaths_.push_back(withSlash(path));
  }
}

std::vector<std::string> FileUtils::getSearchPaths() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return searchPaths_;
}

std::string FileUtils::fullPathForFilename(const std::string& name) const {
  if (name.empty()) return {};
  if (isAbsolute(name)) return regularFile(name) ? name : std::string();
  // Works on a copy of the list, so no lock is held during the file checks.
  std::vector<std::string> dirs = getSearchPaths();
  for (const auto& d : dirs) {
    std::string candidate = d + name;
    if (regularFile(candidate)) return candidate;
  }
  return regularFile(name) ? name : std::string();
}

bool FileUtils::isFileExist(const std::string& name) const { return !fullPathForFilename(name).empty(); }

bool FileUtils::isDirectoryExist(const std::string& path) const {
  struct stat st;
  return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool FileUtils::createDirectory(const std::string& path) const {
  if (path.empty()) return false;
  if (isDirectoryExist(path)) return true;
  std::string partial;
  // Searching from pos + 1 skips a leading slash: "/a/b" gives "/a", then at npos the whole
  // "/a/b".
  std::size_t pos = 0;
  while (pos != std::string::npos) {
    pos = path.find('/', pos + 1);
    partial = path.substr(0, pos);
    if (partial.empty() || isDirectoryExist(partial)) continue;
    // EEXIST is accepted because someone else may create the directory between the check and
    // mkdir. If a plain file holds the name instead, the final check returns false.
    if (::mkdir(partial.c_str(), 0755) != 0 && errno != EEXIST) return false;
  }
  return isDirectoryExist(path);
}

bool FileUtils::removeFile(const std::string& path) const { return ::unlink(path.c_str()) == 0; }

std::optional<std::string> FileUtils::readFile(const std::string& name) const {
  std::string path = fullPathForFilename(name);
  if (path.empty()) return std::nullopt;
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  std::string data;
  struct stat st;
  // The size only saves reallocations. The loop reads until end of file, so a file that grows or
  // reports size 0 is still read in full.
  if (::fstat(fd, &st) == 0 && st.st_size > 0) data.reserve(static_cast<std::size_t>(st.st_size));
  char buf[65536];
  for (;;) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0) {
      if (errno == EINTR) continue;
      ::close(fd);
      return std::nullopt;
    }
    if (n == 0) break;
    data.append(buf, static_cast<std::size_t>(n));
  }
  ::close(fd);
  return data;
}

std::string FileUtils::getStringFromFile(const std::string& name) const {
  auto data = readFile(name);
  return data ? std::move(*data) : std::string();
}

void FileUtils::setWriteFault(std::function<bool(const std::string& path)> fault) {
  // Takes the writers' lock, so the hook cannot change in the middle of a write. The hook itself
  // runs under that lock and must not call back into writeStringToFile() or setWriteFault().
  std::lock_guard<std::mutex> lock(writeMutex_);
  writeFault_ = std::move(fault);
}

bool FileUtils::writeStringToFile(const std::string& data, const std::string& path, bool durable) const {
  std::lock_guard<std::mutex> lock(writeMutex_);
  if (writeFault_ && writeFault_(path)) {
    Console::log("FileUtils: cannot replace %s: %s", path.c_str(), std::strerror(ENOSPC));
    return false;
  }
  const std::string temp = path + kTempSuffix;
  // A temporary file left by the last exchange is overwritten in place and then cut to
  // length: truncating it to nothing first would make ext4 write it back on close.
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) {
    Console::log("FileUtils: cannot write %s: %s", temp.c_str(), std::strerror(errno));
    return false;
  }
  // The cut is what removes old content: 200 new bytes over a 500-byte leftover would otherwise
  // keep 300 stale ones.
  bool ok = writeAll(fd, data.data(), data.size()) && ::ftruncate(fd, static_cast<off_t>(data.size())) == 0;
  // The data must reach the disk before the rename, or a power loss could leave the new name on
  // incomplete content.
  if (ok && durable) ok = ::fsync(fd) == 0;
  // Saved now because close and unlink may overwrite errno before the failure is logged.
  int err = errno;
  // close can report a late write error; it counts only if no earlier step failed, so the first
  // cause is the one logged.
  if (::close(fd) != 0 && ok) {
    ok = false;
    err = errno;
  }
  // Non-durable writes try the exchange first; rename runs for durable writes and whenever the
  // exchange did nothing, such as when the target does not exist yet.
  if (ok && !(!durable && exchangeInto(temp, path)) && ::rename(temp.c_str(), path.c_str()) != 0) {
    ok = false;
    err = errno;
  }
  if (!ok) {
    ::unlink(temp.c_str());
    Console::log("FileUtils: cannot replace %s: %s", path.c_str(), std::strerror(err));
    return false;
  }
  if (durable && !syncDirectory(parentOf(path))) {
    Console::log("FileUtils: cannot sync the directory of %s: %s", path.c_str(), std::strerror(errno));
    return false;
  }
  return true;
}

}  // namespace engine
