// Ten switches of the hardware, which the user sets in a text file and the plug-in only passes on.
#pragma once

#include <array>
#include <cstdint>

namespace plugin {

/// Each is 0 or 1.
using Options = std::array<uint8_t, 10>;

inline constexpr Options DefaultOptions = {0, 1, 0, 0, 0, 0, 0, 0, 0, 0};

/// Reads the option file in the current directory over `options`; a missing or empty file leaves them alone. Line i
/// starts with a number, written as in C, whose lowest bit is option i.
///
/// Existing files may rely on two quirks: the last line of a short file serves for all the remaining options, and what
/// follows the 63rd character of a line counts as the next line.
void ReadOptionFile(Options& options);

}  // namespace plugin
