/*
 * Walks a printf format once from left to right, rebuilds each conversion as a small format of its
 * own, and prints it with snprintf after the argument's type has been checked. The position in the
 * format and the index of the next argument move forward together, so the order of the checks
 * follows the order of the text. A refusal drops whatever was gathered so far, and the byte limit
 * is applied exactly only at the end.
 */
#include "libs/GameUtils/include/SafeFormat.h"

#include <cstdio>
#include <cstring>

namespace GameUtils {

namespace {

constexpr int kMaxField = 4096;  // largest width or precision accepted

bool isFlag(char c) { return c == '-' || c == '+' || c == ' ' || c == '#' || c == '0'; }
bool isLength(char c) { return c == 'h' || c == 'l' || c == 'L' || c == 'q' || c == 'j' || c == 'z' || c == 't'; }

// Reads decimal digits at `i`; false when the number is too large to be a sane field.
bool readNumber(std::string_view f, std::size_t& i, int& out) {
  out = 0;
  while (i < f.size() && f[i] >= '0' && f[i] <= '9') {
    out = out * 10 + (f[i] - '0');
    // Testing after each digit keeps the sum in range: `out` is at most 4096 before a step, hence
    // at most 40969 after it.
    if (out > kMaxField) return false;
    ++i;
  }
  // With no digits `i` has not moved and `out` is 0, so an absent width or precision passes.
  return true;
}

void fail(std::string* why, std::string text) {
  if (why) *why = std::move(text);
}

// snprintf of one checked conversion into `out`.
template <typename T>
void appendOne(std::string& out, const std::string& spec, T value) {
  char small[256];
  const int n = std::snprintf(small, sizeof small, spec.c_str(), value);
  if (n < 0) return;
  // snprintf returns the length without the terminator: 255 still fits the 256-byte buffer, while
  // 256 needs the second pass below.
  if (static_cast<std::size_t>(n) < sizeof small) {
    out.append(small, static_cast<std::size_t>(n));
    return;
  }
  std::string big(static_cast<std::size_t>(n) + 1, '\0');
  std::snprintf(big.data(), big.size(), spec.c_str(), value);
  out.append(big.data(), static_cast<std::size_t>(n));
}

}  // namespace

void SafeFormat::truncateUtf8(std::string& text, std::size_t maxBytes) {
  if (text.size() <= maxBytes) return;
  // text[cut] is the first byte to be dropped, and the size test above makes that index valid. For
  // "a" followed by a two-byte character and a limit of 2, text[2] is a continuation byte, so the
  // cut moves to 1 and "a" remains.
  std::size_t cut = maxBytes;
  // Step back over continuation bytes so that a character is never split.
  while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
  text.resize(cut);
}

std::optional<std::string> SafeFormat::format(std::string_view f, const std::vector<Arg>& args,
                                              std::size_t maxBytes, std::string* why) {
  std::string out;
  std::size_t next = 0;  // next argument
  std::size_t i = 0;
  // Past the limit nothing more is printed, but the rest of the format is still checked
  // so a bad conversion is refused wherever it stands.
  bool full = false;
  while (i < f.size()) {
    // The text may run past the limit by one field before this stops it. truncateUtf8 needs that
    // excess: text ending exactly at the limit is returned uncut, even if its last character is
    // incomplete.
    full = full || out.size() > maxBytes;
    const char c = f[i];
    if (c != '%') {
      if (!full) out.push_back(c);
      ++i;
      continue;
    }
    const std::size_t start = i++;
    if (i < f.size() && f[i] == '%') {
      if (!full) out.push_back('%');
      ++i;
      continue;
    }
    std::string spec = "%";
    while (i < f.size() && isFlag(f[i])) spec.push_back(f[i++]);
    int width = 0;
    const std::size_t widthAt = i;
    if (!readNumber(f, i, width)) {
      fail(why, "width too large at offset " + std::to_string(start));
      return std::nullopt;
    }
    // A position such as "%1$d" looks like a width until the '$' is seen, so this test has to
    // follow the number.
    if (i < f.size() && f[i] == '$') {
      fail(why, "positional argument at offset " + std::to_string(start));
      return std::nullopt;
    }
    spec.append(f.substr(widthAt, i - widthAt));
    if (i < f.size() && f[i] == '*') {
      fail(why, "'*' width at offset " + std::to_string(start));
      return std::nullopt;
    }
    if (i < f.size() && f[i] == '.') {
      spec.push_back('.');
      ++i;
      if (i < f.size() && f[i] == '*') {
        fail(why, "'*' precision at offset " + std::to_string(start));
        return std::nullopt;
      }
      const std::size_t precAt = i;
      int precision = 0;
      if (!readNumber(f, i, precision)) {
        fail(why, "precision too large at offset " + std::to_string(start));
        return std::nullopt;
      }
      // With no digits a bare "." remains in the spec, which printf reads as precision 0.
      spec.append(f.substr(precAt, i - precAt));
    }
    while (i < f.size() && isLength(f[i])) ++i;
    // A format that ends in "%", "%5" or "%l" arrives here, and the test must come before f[i] is
    // read.
    if (i >= f.size()) {
      fail(why, "unfinished conversion at offset " + std::to_string(start));
      return std::nullopt;
    }
    const char conv = f[i++];
    const bool integer = std::strchr("diouxXc", conv) != nullptr;
    const bool real = std::strchr("fFeEgGaA", conv) != nullptr;
    const bool text = conv == 's';
    if (!integer && !real && !text) {
      fail(why, std::string("conversion '%") + conv + "' is not allowed (offset " + std::to_string(start) + ")");
      return std::nullopt;
    }
    if (next >= args.size()) {
      fail(why, "conversion at offset " + std::to_string(start) + " has no argument (" + std::to_string(args.size()) +
                    " given)");
      return std::nullopt;
    }
    // The argument is consumed even when `full` is set, so later conversions are still checked
    // against the right ones.
    const Arg& a = args[next++];
    if (integer) {
      const auto* s = std::get_if<long long>(&a);
      const auto* u = std::get_if<unsigned long long>(&a);
      if (s || u) {
        if (full) {
        } else if (conv == 'c') {
          // "%c" takes an int in a variadic call, so the 64-bit value is narrowed first.
          appendOne(out, spec + 'c', static_cast<int>(s ? *s : static_cast<long long>(*u)));
        } else if (s) {
          // The "ll" matches the 64-bit value passed, whatever length the format named: "%05hd"
          // with 42 is printed as "%05lld" and gives "00042".
          appendOne(out, spec + "ll" + conv, *s);
        } else {
          appendOne(out, spec + "ll" + conv, *u);
        }
      } else {
        fail(why, std::string("'%") + conv + "' at offset " + std::to_string(start) + " needs an integer argument");
        return std::nullopt;
      }
    } else if (real) {
      double v = 0.0;
      if (const auto* d = std::get_if<double>(&a)) {
        v = *d;
      } else if (const auto* s = std::get_if<long long>(&a)) {
        v = static_cast<double>(*s);
      } else if (const auto* u = std::get_if<unsigned long long>(&a)) {
        v = static_cast<double>(*u);
      } else {
        fail(why, std::string("'%") + conv + "' at offset " + std::to_string(start) + " needs a number argument");
        return std::nullopt;
      }
      if (!full) appendOne(out, spec + conv, v);
    } else {
      const auto* s = std::get_if<std::string>(&a);
      if (!s) {
        fail(why, "'%s' at offset " + std::to_string(start) + " needs a text argument");
        return std::nullopt;
      }
      // A precision still applies here, so "%.3s" prints at most three bytes.
      if (!full) appendOne(out, spec + 's', s->c_str());
    }
  }
  truncateUtf8(out, maxBytes);
  return out;
}

}  // namespace GameUtils
