#include "dsp/fft/common/roots.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace dsp {
namespace {

// Blocks of the factors W^k, W^2k, ... up to `powers`.
float* WriteBlocks(float* table, int lanes, int powers, int32_t first, int32_t count, int32_t length) {
  for (int64_t position = first; position < first + count; position += lanes) {
    for (int power = 1; power <= powers; ++power, table += 2 * lanes) {
      for (int lane = 0; lane < lanes; ++lane) {
        const ComplexF32 factor = RootOfUnity(power * (position + lane), length);
        table[lane] = factor.re;
        table[lanes + lane] = factor.im;
      }
    }
  }
  return table;
}

}  // namespace

ComplexF32 RootOfUnity(int64_t exponent, int64_t length) {
  // The angle is the nearest whole number of quarter turns plus at most an eighth of a turn either way. The split is
  // made in integers, so the sine and cosine see only a small angle, and the quarter turns are exact.
  const int64_t scaled = 4 * (exponent & (length - 1));  // a quarter turn is `length` of these
  const int64_t rest = ((scaled + length / 2) & (length - 1)) - length / 2;
  const double angle = std::numbers::pi / 2 * static_cast<double>(rest) / static_cast<double>(length);
  ComplexF32 root = {static_cast<float>(std::cos(angle)), 0.0f - static_cast<float>(std::sin(angle))};
  for (int64_t turned = rest; turned < scaled; turned += length) root = {root.im, 0.0f - root.re};
  return root;
}

float* WriteFactorBlocks(float* table, int lanes, int32_t first, int32_t count, int32_t length) {
  return WriteBlocks(table, lanes, 1, first, count, length);
}

float* WriteReducedBlocks(float* table, int lanes, int32_t first, int32_t count, int32_t length) {
  return WriteBlocks(table, lanes, 2, first, count, length);
}

float* WriteRadix4Blocks(float* table, int lanes, int32_t first, int32_t count, int32_t length) {
  return WriteBlocks(table, lanes, 3, first, count, length);
}

float* WriteRadix4Segments(float* table, int lanes, int32_t firstQuarter, int32_t length) {
  for (int32_t quarter = firstQuarter; quarter <= length / 4; quarter *= 4) {
    table = WriteRadix4Blocks(table, std::min(lanes, quarter), 0, quarter, 4 * quarter);
  }
  return table;
}

}  // namespace dsp
