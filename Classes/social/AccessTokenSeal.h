#pragma once

#include <string>

// Keeps the social-network access token out of the profile in the clear. The profile (the
// key-value store file and its backup copy) holds the token sealed with AES-256-GCM under a
// random key of this installation, kept apart in "<writable dir>/keys/profile.key" (readable
// by the user only). A copy of the profile alone (a backup, a file attached to a support
// mail, a synced folder) therefore gives no token, and a changed sealed value opens to
// nothing instead of a forged token. It does not protect against someone who can read
// every file of the user's account.
//
// Sealed texts are "v1:" followed by base64 of nonce, cipher text and tag. A stored value
// without that prefix (written before tokens were sealed) opens as it is. Any thread.
class AccessTokenSeal {
 public:
  AccessTokenSeal() = delete;

  // The sealed form of the token ("" stays ""); "" when no key can be made.
  static std::string seal(const std::string& token);
  // The token; "" when the sealed text is damaged or sealed under another key.
  static std::string open(const std::string& sealed);
  // The key file's path.
  static std::string keyPath();
};
