#pragma once

#include <cstddef>
#include <string>

#include "engine/base/RefPtr.h"
#include "engine/render/Texture2D.h"

// The more-games icons kept on the device, so a list opened in a later run shows them at once:
// one file per icon address in "<writable>/xsell/icons/". The file name is made from the
// address the service answered, so it is reduced to a safe form: a digest of the whole
// address, then the last path part with only letters, digits, ".", "-" and "_" (no leading
// dot, at most 64 characters). It can never name a file outside the folder.
//
// Stateless; main thread (MoreGamesRow).
class IconFileCache {
 public:
  static constexpr std::size_t kMaxNameLength = 64;

  // "<writable>/xsell/icons/" (ends with "/").
  static std::string folder();
  // The file name (no folder) of an icon address.
  static std::string fileName(const std::string& url);
  // The icon kept for the address, or null.
  static engine::RefPtr<engine::Texture2D> load(const std::string& url);
  // Keeps the icon's bytes (replaced atomically); false when they cannot be written.
  static bool store(const std::string& url, const std::string& bytes);
};
