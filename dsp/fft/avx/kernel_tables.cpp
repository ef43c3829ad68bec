#include "dsp/fft/common/small_kernels.h"

namespace dsp {

constinit const FftKernelTables<LastKernelOrder<Avx>> FftKernelTablesC32Avx = KernelTablesOf<Avx>();
constinit const FftKernelTables<LastKernelOrder<Avx2>> FftKernelTablesC32Avx2 = KernelTablesOf<Avx2>();

}  // namespace dsp
