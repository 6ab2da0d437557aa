// The regular-expression layer: the input is a flags byte, a pattern, a zero
// byte and a subject text. Every entry point gives a value or an error.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "vo/runtime/py.hpp"
#include "vo/runtime/pyre.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  std::int64_t flags = data[0];
  std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
  std::size_t cut = rest.find('\0');
  std::string_view pattern = rest.substr(0, cut);
  std::string_view subject = cut == std::string_view::npos ? std::string_view() : rest.substr(cut + 1);

  (void)vo::re_fullmatch(pattern, subject, flags);
  (void)vo::re_fullmatch_groups(pattern, subject, flags);
  (void)vo::re_split_text(pattern, subject, flags);
  auto compiled = vo::re_compile(pattern, flags);
  if (!compiled) return 0;
  (void)vo::re_split(**compiled, subject);
  auto match = vo::pattern_match(**compiled, vo::str_new(subject));
  if (match) (void)vo::value_repr(*match);
  return 0;
}
