/*
 * Keeps the settings dictionary in memory and writes it back as one document. Public calls take
 * mutex_ and then load the file on demand through ensureLoaded(); changes go to values_ and set
 * dirty_, and flush() turns the dictionary into text and hands it to FileUtils. entryXml_ caches
 * the text per key, so whatever changes a value must also drop its cached text. The mutex is not
 * recursive, so the private helpers that expect it held must not call public members.
 */
#include "engine/platform/UserDefault.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstring>

#include "engine/base/PropertyList.h"
#include "engine/platform/Console.h"
#include "engine/platform/FileUtils.h"

namespace engine {

namespace {

// Opening read-only is enough for fsync, and the flags let the same helper serve files and
// directories.
bool syncPath(const std::string& path, int flags) {
  int fd = ::open(path.c_str(), flags | O_CLOEXEC);
  if (fd < 0) return false;
  bool ok = ::fsync(fd) == 0;
  ::close(fd);
  return ok;
}

std::string directoryOf(const std::string& path) {
  auto slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

}  // namespace

UserDefault* UserDefault::getInstance() {
  static UserDefault instance;
  return &instance;
}

std::string UserDefault::getFilePath() {
  std::lock_guard<std::mutex> lock(mutex_);
  if (path_.empty()) path_ = FileUtils::getInstance()->getWritablePath() + kFileName;
  return path_;
}

void UserDefault::setFilePath(const std::string& path) {
  std::lock_guard<std::mutex> lock(mutex_);
  // Must come before path_ is replaced, since the line names the file that misses the changes.
  if (dirty_) Console::log("UserDefault: switching files drops changes never flushed to %s", path_.c_str());
  path_ = path;
  loaded_ = false;
  dirty_ = false;
  state_ = LoadState::NotLoaded;
  values_.clear();
  entryXml_.clear();
}

void UserDefault::purge() {
  std::lock_guard<std::mutex> lock(mutex_);
  if (dirty_) Console::logLine("UserDefault: purge drops changes that were never flushed");
  loaded_ = false;
  dirty_ = false;
  // Back to NotLoaded, but getLoadState() loads before answering, so its callers see the result of
  // the new read.
  state_ = LoadState::NotLoaded;
  values_.clear();
  entryXml_.clear();
}

UserDefault::LoadState UserDefault::getLoadState() {
  std::lock_guard<std::mutex> lock(mutex_);
  ensureLoaded();
  return state_;
}

void UserDefault::ensureLoaded() {
  if (loaded_) return;
  // Set before the outcome is known, so a failed load is not repeated on each access; the store
  // stays empty until purge() or setFilePath() clears the flag.
  loaded_ = true;
  dirty_ = false;
  values_.clear();
  entryXml_.clear();
  if (path_.empty()) path_ = FileUtils::getInstance()->getWritablePath() + kFileName;
  struct stat st;
  if (::stat(path_.c_str(), &st) != 0) {
    // Only ENOENT counts as a missing file, the normal first start. Other errors, such as a denied
    // directory, mean the settings may exist but cannot be reached.
    state_ = errno == ENOENT ? LoadState::Missing : LoadState::Unreadable;
    if (state_ == LoadState::Unreadable) {
      Console::log("UserDefault: cannot reach %s (%s); starting empty", path_.c_str(), std::strerror(errno));
    }
    return;
  }
  if (!S_ISREG(st.st_mode)) {
    state_ = LoadState::Unreadable;
    Console::log("UserDefault: %s is not a regular file; starting empty", path_.c_str());
    return;
  }
  auto data = FileUtils::getInstance()->readFile(path_);
  if (!data) {
    state_ = LoadState::Unreadable;
    Console::log("UserDefault: cannot read %s; starting empty", path_.c_str());
    return;
  }
  auto root = PropertyList::loadData(*data);
  if (!root || !root->isDictionary()) {
    state_ = LoadState::Damaged;
    Console::log("UserDefault: %s is damaged (%zu bytes); starting empty", path_.c_str(), data->size());
    return;
  }
  // The text cache is empty at this point, so the first flush after a load serialises every entry.
  values_ = std::move(root->dictionary());
  state_ = LoadState::Loaded;
}

// Needs mutex_ held; the pointer goes into values_ and is valid only until the entry is removed or
// the store is reloaded.
const Value* UserDefault::find(const std::string& key) {
  ensureLoaded();
  auto it = values_.find(key);
  return it == values_.end() ? nullptr : &it->second;
}

// Takes the lock itself, so the typed setters must not. Storing an equal value also marks the
// store dirty, as nothing is compared.
void UserDefault::set(const std::string& key, Value value) {
  std::lock_guard<std::mutex> lock(mutex_);
  ensureLoaded();
  values_[key] = std::move(value);
  entryXml_.erase(key);
  dirty_ = true;
}

bool UserDefault::getBoolForKey(const std::string& key, bool defaultValue) {
  std::lock_guard<std::mutex> lock(mutex_);
  const Value* v = find(key);
  return v ? v->asBool() : defaultValue;
}

int UserDefault::getIntegerForKey(const std::string& key, int defaultValue) {
  std::lock_guard<std::mutex> lock(mutex_);
  const Value* v = find(key);
  return v ? v->asInt() : defaultValue;
}

float UserDefault::getFloatForKey(const std::string& key, float defaultValue) {
  std::lock_guard<std::mutex> lock(mutex_);
  const Value* v = find(key);
  return v ? v->asFloat() : defaultValue;
}

double UserDefault::getDoubleForKey(const std::string& key, double defaultValue) {
  std::lock_guard<std::mutex> lock(mutex_);
  const Value* v = find(key);
  return v ? v->asDouble() : defaultValue;
}

std::string UserDefault::getStringForKey(const std::string& key, const std::string& defaultValue) {
  std::lock_guard<std::mutex> lock(mutex_);
  const Value* v = find(key);
  return v ? v->asString() : defaultValue;
}

bool UserDefault::hasKey(const std::string& key) {
  std::lock_guard<std::mutex> lock(mutex_);
  return find(key) != nullptr;
}

void UserDefault::setBoolForKey(const std::string& key, bool value) { set(key, Value(value)); }
void UserDefault::setIntegerForKey(const std::string& key, int value) { set(key, Value(value)); }
void UserDefault::setDoubleForKey(const std::string& key, double value) { set(key, Value(value)); }
void UserDefault::setStringForKey(const std::string& key, const std::string& value) { set(key, Value(value)); }

void UserDefault::setFloatForKey(const std::string& key, float value) {
  // A double holding the float's shortest decimal: 0.1f is stored as "0.1", not as
  // 0.100000001490116..., and narrows back to the same float.
  char buf[32];
  // to_chars without a precision gives the shortest text that reads back as the same float. It
  // adds no terminating zero, so r.ptr marks the end for the parse.
  auto r = std::to_chars(buf, buf + sizeof buf, value);
  double d = 0.0;
  std::from_chars(buf, r.ptr, d);
  set(key, Value(d));
}

void UserDefault::deleteValueForKey(const std::string& key) {
  std::lock_guard<std::mutex> lock(mutex_);
  ensureLoaded();
  // Deleting an absent key leaves the store clean, so it causes no write.
  if (values_.erase(key) != 0) {
    entryXml_.erase(key);
    dirty_ = true;
  }
}

// Returns a reference to a member whose storage is reused between flushes; the text is valid until
// the next call, so the caller keeps mutex_ while using it.
const std::string& UserDefault::document() {
  // The same text as PropertyList::toXml of the dictionary, from the entries' cached texts:
  // a flush re-serialises only the keys set since the last one.
  std::string& out = document_;
  out.clear();
  out += PropertyList::kXmlHeader;
  if (values_.empty()) {
    out += "<dict/>\n</plist>\n";
    return out;
  }
  out += "<dict>\n";
  auto cached = entryXml_.begin();
  // Walks both maps side by side, which relies on both iterating in ascending key order. With keys
  // b, c and cached a, c, d: a is dropped, b is serialised and inserted before c, c is reused, and
  // d is erased after the loop.
  for (const auto& [key, value] : values_) {
    while (cached != entryXml_.end() && cached->first < key) cached = entryXml_.erase(cached);
    if (cached == entryXml_.end() || cached->first != key) {
      std::string entry;
      PropertyList::appendTopLevelEntry(entry, key, value);
      // The iterator now points at the new entry, so the append and the step below work the same
      // for new and reused texts.
      cached = entryXml_.emplace_hint(cached, key, std::move(entry));
    }
    out += cached->second;
    ++cached;
  }
  entryXml_.erase(cached, entryXml_.end());
  out += "</dict>\n</plist>\n";
  return out;
}

bool UserDefault::flush(bool durable) {
  std::lock_guard<std::mutex> lock(mutex_);
  ensureLoaded();
  if (!dirty_) {
    // With nothing pending, a damaged or unreadable file gives false, since the disk does not hold
    // what the store shows; a missing one matches an empty store and gives true.
    if (!durable || state_ != LoadState::Loaded) return state_ == LoadState::Loaded || state_ == LoadState::Missing;
    // Earlier flushes may have been non-durable, so a clean store can still have data not yet on
    // disk. The file is synced first, then the directory entry.
    bool ok = syncPath(path_, O_RDONLY) && syncPath(directoryOf(path_), O_RDONLY | O_DIRECTORY);
    if (!ok) Console::log("UserDefault: cannot sync %s: %s", path_.c_str(), std::strerror(errno));
    return ok;
  }
  // mutex_ stays held during the write, so no setter can slip in a change that clearing dirty_
  // would then lose.
  if (!FileUtils::getInstance()->writeStringToFile(document(), path_, durable)) {
    Console::log("UserDefault: flush of %s failed; the changes stay pending", path_.c_str());
    return false;
  }
  dirty_ = false;
  // A successful write ends a Missing, Damaged or Unreadable state, because the file now holds the
  // store.
  state_ = LoadState::Loaded;
  return true;
}

}  // namespace engine
