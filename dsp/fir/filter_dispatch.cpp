/*
 * Forwards the calls that create, run and release a filter to the function that DispatchIndex
 * selects in a table, and passes back its status.
 */
#include "dsp/fir/filter.h"
#include "dsp/fir/multirate_init.h"
#include "dsp/fir/release.h"

namespace dsp {

// constinit makes the compiler refuse a table that would need filling at run time, so even a
// static initialiser elsewhere finds it complete.
constinit const DispatchTable<decltype(FirMrInit<Sse2>)> FirMrInitDispatch = {
    FirMrInitSse2, FirMrInitSse2, FirMrInitSse3, FirMrInitSse3, FirMrInitSse41, FirMrInitAvx, FirMrInitAvx2};

// One index serves this table and the one above, so a family has to keep its place in both:
// FirMrInitAvx and FirFilterAvx both stand at index 5.
constinit const DispatchTable<decltype(FirFilter<Sse2>)> FirFilterDispatch = {
    FirFilterSse2, FirFilterSse2, FirFilterSse3, FirFilterSse3, FirFilterSse41, FirFilterAvx, FirFilterAvx2};

constinit const DispatchTable<decltype(FirRelease)> FirFreeDispatch = {
    FirFreeSse2, FirFreeSse2, FirFreeSse3, FirFreeSse3, FirFreeSse2, FirFreeSse2, FirFreeSse2};

DspStatus FirMrInit(FirState** state, const ComplexF32* taps, int32_t tapsLen, int32_t upFactor, int32_t upPhase,
                    int32_t downFactor, int32_t downPhase, const ComplexF32* dlyLine) {
  return FirMrInitDispatch[DispatchIndex](state, taps, tapsLen, upFactor, upPhase, downFactor, downPhase, dlyLine);
}

DspStatus FirFilter(const ComplexF32* src, ComplexF32* dst, int32_t iterations, FirState* state) {
  return FirFilterDispatch[DispatchIndex](src, dst, iterations, state);
}

DspStatus FirFree(FirState* state) { return FirFreeDispatch[DispatchIndex](state); }

}  // namespace dsp
