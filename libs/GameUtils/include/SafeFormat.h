#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

namespace GameUtils {

// printf-style formatting of texts that come from game data and content packages
// (messages, picture-name patterns), where the format cannot be trusted to match the
// arguments the code passes.
//
// Every conversion of the format is checked against the argument it would consume before
// anything is printed: d i o u x X c take an integer, f F e E g G a A a real (an integer is
// widened), s a text. Flags, a width and a precision (each at most 4096) are kept; length
// modifiers are ignored because the argument's own type decides. "%n", "%p", "*" widths,
// positional arguments and unknown conversions are refused, as is a format that asks for
// more arguments than were given (arguments left over are ignored, as printf does).
// A refused format yields nothing and a reason. Results are cut to a byte limit on a UTF-8
// character boundary. Stateless; any thread.
class SafeFormat {
 public:
  using Arg = std::variant<long long, unsigned long long, double, std::string>;

  static constexpr std::size_t kDefaultMaxBytes = 4096;

  static std::optional<std::string> format(std::string_view format, const std::vector<Arg>& args,
                                           std::size_t maxBytes = kDefaultMaxBytes, std::string* why = nullptr);

  // The arguments of a call as checked values.
  template <typename... A>
  static std::vector<Arg> pack(const A&... args) {
    std::vector<Arg> out;
    out.reserve(sizeof...(A));
    (out.push_back(toArg(args)), ...);
    return out;
  }

  // Cuts `text` to at most `maxBytes` without splitting a UTF-8 sequence.
  static void truncateUtf8(std::string& text, std::size_t maxBytes);

 private:
  template <typename T>
  static Arg toArg(const T& v) {
    if constexpr (std::is_same_v<T, bool>) {
      return static_cast<long long>(v ? 1 : 0);
    } else if constexpr (std::is_integral_v<T> && std::is_signed_v<T>) {
      return static_cast<long long>(v);
    } else if constexpr (std::is_integral_v<T>) {
      return static_cast<unsigned long long>(v);
    } else if constexpr (std::is_enum_v<T>) {
      return static_cast<long long>(v);
    } else if constexpr (std::is_floating_point_v<T>) {
      return static_cast<double>(v);
    } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
      // A null C string prints as an empty text instead of being read.
      if constexpr (std::is_pointer_v<T>) {
        if (v == nullptr) return std::string();
      }
      return std::string(std::string_view(v));
    } else {
      static_assert(sizeof(T) == 0, "SafeFormat takes integers, reals and texts");
      return std::string();
    }
  }
};

}  // namespace GameUtils
