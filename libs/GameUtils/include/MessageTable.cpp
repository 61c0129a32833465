/*
 * Looks texts up in a property list and formats them with checked arguments. The path is kept
 * apart from the reader so that messages can name the file even when reading it failed.
 */
#include "libs/GameUtils/include/MessageTable.h"

#include "engine/platform/Console.h"

namespace GameUtils {

void MessageTable::load(const std::string& path, const char* what) {
  path_ = path;
  reader_ = PlistReader(path);
  if (!reader_.isLoaded()) engine::Console::log("%s: cannot read %s; texts are empty", what, path.c_str());
}

std::optional<std::string> MessageTable::find(const std::string& key) const {
  const engine::Value* v = reader_.getObject(key);
  // A dictionary or array stored under the key counts as missing, so callers see one kind of miss.
  if (!v || !v->isScalar()) return std::nullopt;
  return v->asString();
}

std::string MessageTable::format(const std::string& key, const std::string& text,
                                 const std::vector<SafeFormat::Arg>& args) {
  std::string why;
  std::optional<std::string> out = SafeFormat::format(text, args, kMaxResultBytes, &why);
  if (!out) {
    engine::Console::log("message \"%s\": text does not fit its %zu argument(s): %s", key.c_str(), args.size(),
                         why.c_str());
    return std::string();
  }
  return *out;
}

}  // namespace GameUtils
