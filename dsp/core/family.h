// The five instruction-set families, and the macros that give a routine its name in each.
//
// A routine is a template over its family. Its source file is compiled once per family, with that family's flags and
// with DSP_FAMILY naming it, and instantiates the routine for that family alone.
#pragma once

#include <concepts>

namespace dsp {

struct Sse2 {};   ///< 128-bit vectors
struct Sse3 {};   ///< adds the duplicating loads and the add-subtract of complex products
struct Sse41 {};  ///< adds element insertion and byte alignment
struct Avx {};    ///< 256-bit vectors
struct Avx2 {};   ///< adds fused multiply-add

/// Whether `Family` is one of `Candidates`.
template <class Family, class... Candidates>
concept Is = (std::same_as<Family, Candidates> || ...);

template <class Family>
concept SseFamily = Is<Family, Sse2, Sse3, Sse41>;

template <class Family>
concept AvxFamily = Is<Family, Avx, Avx2>;

/// The floats in the family's widest vector.
template <class Family>
inline constexpr int FloatLanes = AvxFamily<Family> ? 8 : 4;

}  // namespace dsp

/// Emits one instance of a routine: DSP_INSTANTIATE(CopyC32<DSP_FAMILY>).
#define DSP_INSTANTIATE(...) template decltype(__VA_ARGS__) __VA_ARGS__

/// Makes `name` another name of a routine or a table.
#define DSP_NAME(name, ...) inline constexpr auto& name = __VA_ARGS__

/// Names an instance that some source file emits. Declaring it so keeps the mere name from instantiating it in the
/// build of another family.
#define DSP_INSTANCE_NAME(name, ...)   \
  extern DSP_INSTANTIATE(__VA_ARGS__); \
  DSP_NAME(name, __VA_ARGS__)

// A routine with a member per family: RoutineSse2 is Routine<Sse2>, and so on.
#define DSP_SSE_NAMES(Routine)                     \
  DSP_INSTANCE_NAME(Routine##Sse2, Routine<Sse2>); \
  DSP_INSTANCE_NAME(Routine##Sse3, Routine<Sse3>); \
  DSP_INSTANCE_NAME(Routine##Sse41, Routine<Sse41>)
#define DSP_AVX_NAMES(Routine)                   \
  DSP_INSTANCE_NAME(Routine##Avx, Routine<Avx>); \
  DSP_INSTANCE_NAME(Routine##Avx2, Routine<Avx2>)
#define DSP_FAMILY_NAMES(Routine) \
  DSP_SSE_NAMES(Routine);         \
  DSP_AVX_NAMES(Routine)

// A routine that is one code in several families: RoutineSse2, RoutineSse3 and so on are all Routine itself.
#define DSP_SSE_ALIASES(Routine)    \
  DSP_NAME(Routine##Sse2, Routine); \
  DSP_NAME(Routine##Sse3, Routine); \
  DSP_NAME(Routine##Sse41, Routine)
#define DSP_FAMILY_ALIASES(Routine) \
  DSP_SSE_ALIASES(Routine);         \
  DSP_NAME(Routine##Avx, Routine);  \
  DSP_NAME(Routine##Avx2, Routine)
