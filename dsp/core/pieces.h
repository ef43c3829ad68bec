// The words in which every copy, move and fill is written.
//
// A job is the range of bytes that is still to be written. Each step writes pieces at one end of it and takes them off:
//
//   Up  ->  | done | dst ............ dst + length | done |  <-  Down
//
// A piece is loaded whole before any of it is stored, so a job that heads away from its source may overlap it.
#pragma once

#include "dsp/core/alignment.h"
#include "dsp/core/vector.h"

namespace dsp {

enum Heading { Up, Down };

struct CopyJob {
  DSP_INLINE CopyJob(const void* from, void* to, int32_t bytes)
      : src(static_cast<const std::byte*>(from)), dst(static_cast<std::byte*>(to)), length(bytes) {}

  const std::byte* src;
  std::byte* dst;
  int32_t length;
};

/// Every store takes its bytes from the start of `pattern`, so it must begin on an element and hold whole ones.
struct FillJob {
  DSP_INLINE FillJob(WideF32 repeated, void* to, int32_t bytes)
      : pattern(repeated), dst(static_cast<std::byte*>(to)), length(bytes) {}

  WideF32 pattern;
  std::byte* dst;
  int32_t length;
};

/// The pattern of an unsigned integer.
template <class Element>
DSP_INLINE WideF32 Repeat(Element value) {
  using Elements [[gnu::vector_size(sizeof(WideF32))]] = Element;
  return BitCast<WideF32>(Elements{} + value);
}

/// How a piece travels: in moves of at most `bytes`, which use these accesses if they are whole vectors.
struct Moves {
  int bytes = sizeof(WideF32);
  Access stores = Access::Unaligned;
  Access loads = Access::Unaligned;
};

inline constexpr Moves InEights = {8};
inline constexpr Moves InSixteens = {16};
inline constexpr Moves AlignedStores = {16, Access::Aligned};
inline constexpr Moves AlignedMoves = {16, Access::Aligned, Access::Aligned};
inline constexpr Moves StreamingStores = {16, Access::Streaming};

// ---- Single moves. Eight bytes travel in the low half of a vector, because 32-bit code has no integer that wide.

template <int Bytes>
using Word = std::conditional_t<Bytes == 1, uint8_t, std::conditional_t<Bytes == 2, uint16_t, uint32_t>>;

template <int Bytes, Access Loads>
DSP_INLINE auto Fetch(const CopyJob& job, int32_t offset) {
  if constexpr (Bytes <= 4) return Load<Word<Bytes>>(job.src + offset);
  if constexpr (Bytes == 8) return LoadLowPair(job.src + offset);
  if constexpr (Bytes >= 16) return Load<std::conditional_t<Bytes == 16, F32x4, WideF32>, Loads>(job.src + offset);
}

template <int Bytes, Access>
DSP_INLINE auto Fetch(const FillJob& job, int32_t /*offset*/) {
  const WideF32 pattern = job.pattern;  // the job's own address would pin it to the stack
  if constexpr (Bytes <= 4) return Load<Word<Bytes>>(&pattern);
  if constexpr (Bytes > 4) return Load<std::conditional_t<Bytes <= 16, F32x4, WideF32>>(&pattern);
}

template <int Bytes, Access Stores, class Value>
DSP_INLINE void Put(std::byte* to, Value value) {
  if constexpr (Bytes <= 4) Store(to, value);
  if constexpr (Bytes == 8) StoreLowPair(to, value);
  if constexpr (Bytes >= 16) Store<Stores>(to, value);
}

// ---- Steps

/// Writes the piece at the job's leading end, its moves following each other in `Order`, and leaves it in the job.
template <Heading H, int Bytes, Moves M = Moves{}, Heading Order = H, class Job>
DSP_INLINE void Write(const Job& job) {
  constexpr int Unit = Bytes < M.bytes ? Bytes : M.bytes;
  constexpr int Count = Bytes / Unit;
  constexpr int Stride = Order == Up ? Unit : -Unit;
  const int32_t first = (H == Up ? 0 : job.length - Bytes) + (Order == Up ? 0 : Bytes - Unit);

  decltype(Fetch<Unit, M.loads>(job, 0)) values[Count];
  DSP_UNROLL
  for (int move = 0; move < Count; ++move) values[move] = Fetch<Unit, M.loads>(job, first + move * Stride);
  DSP_UNROLL
  for (int move = 0; move < Count; ++move) {
    Put<Unit, M.stores>(job.dst + first + move * Stride, values[move]);
    KeepAccessOrder();  // or the compiler shuffles the stores, and they hop between cache lines
  }
}

/// Takes `bytes` off the job's leading end.
template <Heading H, class Job>
DSP_INLINE void Drop(Job& job, int32_t bytes) {
  job.length -= bytes;
  if constexpr (H == Up) job.dst += bytes;
  if constexpr (H == Up && std::same_as<Job, CopyJob>) job.src += bytes;
}

/// One piece.
template <Heading H, int Bytes, Moves M = Moves{}, class Job>
DSP_INLINE void Piece(Job& job) {
  Write<H, Bytes, M>(job);
  Drop<H>(job, Bytes);
}

/// As many pieces of one size as fit into the next `bytes` bytes, or into the whole job.
template <Heading H, int Bytes, Moves M = Moves{}, class Job>
DSP_INLINE void Blocks(Job& job, int32_t bytes) {
  for (; bytes >= Bytes; bytes -= Bytes) Piece<H, Bytes, M>(job);
}

template <Heading H, int Bytes, Moves M = Moves{}, class Job>
DSP_INLINE void Blocks(Job& job) {
  while (job.length >= Bytes) Piece<H, Bytes, M>(job);
}

/// A piece for each power of two from `First` to `Last`, rising or falling, that is set in `bytes`, or in the length of
/// the whole job.
template <Heading H, int First, int Last, Moves M = Moves{}, class Job>
DSP_INLINE void ByBits(Job& job, int32_t bytes) {
  if ((bytes & First) != 0) Piece<H, First, M>(job);
  if constexpr (First != Last) ByBits<H, (First < Last ? First * 2 : First / 2), Last, M>(job, bytes);
}

template <Heading H, int First, int Last, Moves M = Moves{}, class Job>
DSP_INLINE void ByBits(Job& job) {
  ByBits<H, First, Last, M>(job, job.length);
}

// ---- Aligning the destination

/// How many bytes lie between the leading end of the destination and the next boundary; 0 on a boundary.
template <Heading H, class Job>
DSP_INLINE int32_t HeadBytes(const Job& job, int32_t boundary) {
  return H == Up ? BytesToBoundary(job.dst, boundary) : BytesPastBoundary(job.dst + job.length, boundary);
}

/// Reaches a boundary in pieces that grow from one byte, so that each is aligned to its own size.
template <Heading H, int Boundary, class Job>
DSP_INLINE void AlignByBits(Job& job) {
  ByBits<H, 1, Boundary / 2>(job, HeadBytes<H>(job, Boundary));
}

/// Reaches the following boundary with one piece of its size. What that writes beyond the boundary is written again.
template <Heading H, int Boundary, Moves M = Moves{}, class Job>
DSP_INLINE void AlignByOverlap(Job& job) {
  Write<H, Boundary, M>(job);
  const int32_t head = HeadBytes<H>(job, Boundary);
  Drop<H>(job, head == 0 ? Boundary : head);
}

// ---- Loops that several copies and moves share. Their destination is aligned to 16 bytes at its leading end.

template <Heading H>
DSP_INLINE bool IsSourceAligned(const CopyJob& job, int32_t boundary) {
  return IsAligned(H == Up ? job.src : job.src + job.length, boundary);
}

/// Blocks whose vectors are put together from narrower loads, which are themselves aligned if the source allows.
template <Heading H, int Bytes>
DSP_INLINE void BlocksFromNarrowLoads(CopyJob& job) {
  if (IsSourceAligned<H>(job, 4) && !IsSourceAligned<H>(job, 8)) {
    Blocks<H, Bytes, Moves{16, Access::Aligned, Access::Quarters}>(job);
  } else {
    Blocks<H, Bytes, Moves{16, Access::Aligned, Access::Halves}>(job);
  }
}

/// Blocks by the widest loads that suit the source.
template <Heading H, int Bytes>
DSP_INLINE void BlocksFromBestLoads(CopyJob& job) {
  if (IsSourceAligned<H>(job, 16)) {
    Blocks<H, Bytes, AlignedMoves>(job);
  } else {
    BlocksFromNarrowLoads<H, Bytes>(job);
  }
}

/// A whole job whose two ranges start, at their low ends, on 16-byte boundaries.
template <Heading H>
DSP_INLINE void CopyAligned(CopyJob& job) {
  if constexpr (H == Down) ByBits<Down, 1, 32, AlignedMoves>(job);
  Blocks<H, 64, AlignedMoves>(job);
  if constexpr (H == Up) ByBits<Up, 32, 1, AlignedMoves>(job);
}

/// The way a move must go so as not to overwrite what it has yet to read.
DSP_INLINE Heading SafeHeading(const CopyJob& job) {
  return reinterpret_cast<uintptr_t>(job.src) < reinterpret_cast<uintptr_t>(job.dst) ? Down : Up;
}

}  // namespace dsp
