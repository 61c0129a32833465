/*
 * Seals the access token into a text for storage and opens it again, using AES-256-GCM under a key
 * file that is read afresh on every call. Sealing makes the key file when there is none; opening
 * only reads it, so a lost key turns earlier sealed texts into "". The binary layout, shared by
 * both directions, is nonce, cipher text, tag, and goes through base64 behind the prefix. A
 * failure at any step gives an empty string instead of an error.
 */
#include "Classes/social/AccessTokenSeal.h"

#include <openssl/evp.h>
#include <openssl/rand.h>
#include <sys/stat.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <optional>
#include <vector>

#include "engine/platform/FileUtils.h"

namespace {

constexpr const char* kPrefix = "v1:";
constexpr std::size_t kKeyBytes = 32;
constexpr std::size_t kNonceBytes = 12;
constexpr std::size_t kTagBytes = 16;

using Key = std::array<unsigned char, kKeyBytes>;

// A function-local static is built on first use, so the lock also works for callers that run
// during static initialisation.
std::mutex& keyMutex() {
  static std::mutex m;
  return m;
}

// The installation's key: read from its file, made (and written, user-only) when missing.
std::optional<Key> loadKey(bool create) {
  // Held over the read and the write, so two threads that both find no key cannot each make one
  // and leave the first thread's sealed text without its key.
  std::lock_guard<std::mutex> lock(keyMutex());
  const std::filesystem::path path = AccessTokenSeal::keyPath();
  Key key{};
  {
    std::ifstream in(path, std::ios::binary);
    // A file shorter than 32 bytes counts as missing: sealing then replaces it, opening gives up.
    if (in.read(reinterpret_cast<char*>(key.data()), key.size()) && in.gcount() == static_cast<std::streamsize>(kKeyBytes))
      return key;
  }
  // Opening stops here, since a fresh key could not open anything sealed earlier.
  if (!create) return std::nullopt;
  if (RAND_bytes(key.data(), static_cast<int>(key.size())) != 1) return std::nullopt;
  std::error_code error;
  // The error is not checked here: without the directory, the write below fails and ends the call.
  std::filesystem::create_directories(path.parent_path(), error);
  ::chmod(path.parent_path().c_str(), 0700);
  // The key is written beside its final place and then renamed, so a reader of the key path does
  // not meet a half-written file.
  const std::filesystem::path temp = path.string() + ".tmp";
  {
    // The mask is set before the file is created, so it is user-only from the start; it applies to
    // the whole process and is put back at once.
    const mode_t old = ::umask(077);
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    ::umask(old);
    if (!out.write(reinterpret_cast<const char*>(key.data()), key.size())) return std::nullopt;
  }
  // Runs after the inner scope has closed the stream, so the buffered bytes have been handed over.
  std::filesystem::rename(temp, path, error);
  if (error) return std::nullopt;
  return key;
}

std::string base64(const std::vector<unsigned char>& bytes) {
  // Every started group of 3 bytes takes 4 characters: a 1-byte token seals to 12 + 1 + 16 = 29
  // bytes, which gives 40 characters. The terminating zero that EVP_EncodeBlock adds lands on the
  // string's own terminator.
  std::string out(4 * ((bytes.size() + 2) / 3), '\0');
  const int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), bytes.data(), static_cast<int>(bytes.size()));
  out.resize(n > 0 ? static_cast<std::size_t>(n) : 0);
  return out;
}

std::optional<std::vector<unsigned char>> unbase64(const std::string& text) {
  if (text.empty() || text.size() % 4 != 0) return std::nullopt;
  std::vector<unsigned char> out(text.size() / 4 * 3);
  const int n = EVP_DecodeBlock(out.data(), reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
  if (n < 0) return std::nullopt;
  std::size_t size = static_cast<std::size_t>(n);
  // EVP_DecodeBlock counts the padding as zero bytes.
  if (text.size() >= 1 && text[text.size() - 1] == '=') --size;
  // At most two padding characters exist: 40 characters decode to 30 bytes, and a single '='
  // brings that back to 29.
  if (text.size() >= 2 && text[text.size() - 2] == '=') --size;
  out.resize(size);
  return out;
}

}  // namespace

std::string AccessTokenSeal::keyPath() {
  return engine::FileUtils::getInstance()->getWritablePath() + "keys/profile.key";
}

std::string AccessTokenSeal::seal(const std::string& token) {
  if (token.empty()) return std::string();
  const std::optional<Key> key = loadKey(true);
  if (!key) return std::string();
  std::vector<unsigned char> out(kNonceBytes + token.size() + kTagBytes);
  // Each seal needs a new nonce, because GCM loses its protection when one repeats under the same
  // key. Sealing the same token twice therefore gives different texts.
  if (RAND_bytes(out.data(), static_cast<int>(kNonceBytes)) != 1) return std::string();
  EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
  int length = 0;
  // The order matters: the tag can be fetched only after the final step. GCM adds no padding, so
  // the cipher text is as long as the token and the tag follows it directly.
  bool ok = ctx != nullptr && EVP_EncryptInit_ex(ctx, EVP_aes_256_gcm(), nullptr, key->data(), out.data()) == 1 &&
            EVP_EncryptUpdate(ctx, out.data() + kNonceBytes, &length,
                              reinterpret_cast<const unsigned char*>(token.data()), static_cast<int>(token.size())) == 1 &&
            EVP_EncryptFinal_ex(ctx, out.data() + kNonceBytes + length, &length) == 1 &&
            EVP_CIPHER_CTX_ctrl(ctx, EVP_CTRL_GCM_GET_TAG, static_cast<int>(kTagBytes),
                                out.data() + kNonceBytes + token.size()) == 1;
  EVP_CIPHER_CTX_free(ctx);
  return ok ? kPrefix + base64(out) : std::string();
}

std::string AccessTokenSeal::open(const std::string& sealed) {
  if (sealed.rfind(kPrefix, 0) != 0) return sealed;
  const std::optional<std::vector<unsigned char>> bytes = unbase64(sealed.substr(3));
  // Below 28 bytes the subtraction for textSize would wrap around to a huge size.
  if (!bytes || bytes->size() < kNonceBytes + kTagBytes) return std::string();
  const std::optional<Key> key = loadKey(false);
  if (!key) return std::string();
  const std::size_t textSize = bytes->size() - kNonceBytes - kTagBytes;
  std::string out(textSize, '\0');
  std::array<unsigned char, kTagBytes> tag{};
  std::copy(bytes->end() - kTagBytes, bytes->end(), tag.begin());
  EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
  int length = 0;
  // The tag must be set before EVP_DecryptFinal_ex, the step that compares it. Until that succeeds
  // the decrypted bytes are unverified, so they are returned only when the whole chain holds.
  bool ok = ctx != nullptr && EVP_DecryptInit_ex(ctx, EVP_aes_256_gcm(), nullptr, key->data(), bytes->data()) == 1 &&
            EVP_DecryptUpdate(ctx, reinterpret_cast<unsigned char*>(out.data()), &length, bytes->data() + kNonceBytes,
                              static_cast<int>(textSize)) == 1 &&
            EVP_CIPHER_CTX_ctrl(ctx, EVP_CTRL_GCM_SET_TAG, static_cast<int>(kTagBytes), tag.data()) == 1 &&
            EVP_DecryptFinal_ex(ctx, reinterpret_cast<unsigned char*>(out.data()) + length, &length) == 1;
  EVP_CIPHER_CTX_free(ctx);
  return ok ? out : std::string();
}
