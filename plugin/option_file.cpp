#include "plugin/option_file.h"

#include <charconv>
#include <cstdio>
#include <cstring>

namespace plugin {
namespace {

constexpr char OptionFileName[] = "Zorvane_Miraloq_Talvexa.ini";
constexpr int LineBytes = 64;

// The number at the start of `text`, or 0 if there is none. This is strtoul with a long of 32 bits, on every system
// and whatever the host's locale.
uint32_t LeadingNumber(const char* text) {
  text += std::strspn(text, " \t\n\v\f\r");
  const bool negative = *text == '-';
  if (negative || *text == '+') ++text;

  int base = *text == '0' ? 8 : 10;
  if (base == 8 && (text[1] == 'x' || text[1] == 'X')) {
    base = 16;
    text += 2;
  }
  uint32_t number = 0;
  if (std::from_chars(text, text + std::strlen(text), number, base).ec == std::errc::result_out_of_range) {
    return UINT32_MAX;
  }
  return negative ? -number : number;
}

}  // namespace

void ReadOptionFile(Options& options) {
  std::FILE* file = std::fopen(OptionFileName, "r");
  if (file == nullptr) return;

  char line[LineBytes];
  uint8_t value = 0;
  for (size_t i = 0; i < options.size(); ++i) {
    if (std::fgets(line, sizeof line, file) != nullptr) {
      value = LeadingNumber(line) & 1;
    } else if (i == 0) {
      break;
    }
    options[i] = value;
  }
  std::fclose(file);
}

}  // namespace plugin
