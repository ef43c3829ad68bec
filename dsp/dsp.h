// The whole signal-processing library: every named routine, table and record, in namespace dsp.
#pragma once

#include "dsp/core/allocator.h"
#include "dsp/core/arithmetic.h"
#include "dsp/core/cache_size.h"
#include "dsp/core/cpuid.h"
#include "dsp/core/dispatch.h"
#include "dsp/core/fp_control.h"
#include "dsp/core/memory.h"
#include "dsp/core/status.h"
#include "dsp/core/types.h"
#include "dsp/fft/common/dft1.h"
#include "dsp/fft/common/engine.h"
#include "dsp/fft/spec_init.h"
#include "dsp/fft/transform.h"
#include "dsp/fir/direct_kernel.h"
#include "dsp/fir/state.h"
