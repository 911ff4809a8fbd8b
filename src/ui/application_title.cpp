#include "ui/application_title.h"

namespace {

bool IsHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }

}  // namespace

std::u16string ApplicationTitleOf(std::u16string_view programFileName, const TLowerCase& lower) {
  const std::u16string_view name = programFileName.substr(0, programFileName.find(u'.'));
  if (name.empty()) return {};
  // A first character outside the basic plane is two code units; keep both as they are.
  const size_t first = IsHighSurrogate(name.front()) && name.size() > 1 ? 2 : 1;
  return std::u16string(name.substr(0, first)) + lower(name.substr(first));
}
