/*
 * Forwards the family-free FirDesignLowpass to one of the per-family builds, picked by
 * DispatchIndex.
 */
#include "dsp/design/lowpass.h"

namespace dsp {

// Entries are found by position alone: seven of them share five builds, with Sse2 and Sse3 listed
// twice.
constinit const DispatchTable<decltype(FirDesignLowpass<Sse2>)> FirDesignLowpassDispatch = {
    FirDesignLowpassSse2,  FirDesignLowpassSse2, FirDesignLowpassSse3, FirDesignLowpassSse3,
    FirDesignLowpassSse41, FirDesignLowpassAvx,  FirDesignLowpassAvx2};

DspStatus FirDesignLowpass(double cutoff, double* taps, int32_t tapCount, int32_t windowKind, int32_t normalise) {
  return FirDesignLowpassDispatch[DispatchIndex](cutoff, taps, tapCount, windowKind, normalise);
}

}  // namespace dsp
