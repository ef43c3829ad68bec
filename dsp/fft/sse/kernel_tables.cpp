/*
 * Tabulates each SSE family's kernels by order, so entry 4 transforms 16 points; constant
 * initialization readies them before dynamic initializers run.
 */
#include "dsp/fft/common/small_kernels.h"

namespace dsp {

constinit const FftKernelTables<LastKernelOrder<Sse2>> FftKernelTablesC32Sse2 = KernelTablesOf<Sse2>();
constinit const FftKernelTables<LastKernelOrder<Sse3>> FftKernelTablesC32Sse3 = KernelTablesOf<Sse3>();
constinit const FftKernelTables<LastKernelOrder<Sse41>> FftKernelTablesC32Sse41 = KernelTablesOf<Sse41>();

}  // namespace dsp
