#include "dsp/fft/spec_init.h"

#include "dsp/core/alignment.h"
#include "dsp/core/allocator.h"
#include "dsp/fft/common/bit_reverse_tables.h"
#include "dsp/fft/common/column_twiddles.h"
#include "dsp/fft/common/large_bit_reverse.h"
#include "dsp/fft/road.h"

namespace dsp {
namespace {

// A specification and its tables share one block, each on a cache line of its own:
//
//   | record | bit-reversal table | column twiddles of each level | pass twiddles |
//
// One description of the tables serves twice: without storage it only counts their bytes.
class TableArena {
 public:
  explicit TableArena(void* storage) : storage_(static_cast<std::byte*>(storage)) {}

  template <class T, class Builder>
  const T* Add(int64_t count, Builder build) {
    const int64_t start = RoundUp(bytes_, CacheLineBytes);
    bytes_ = start + count * static_cast<int64_t>(sizeof(T));
    if (storage_ == nullptr) return nullptr;
    T* table = reinterpret_cast<T*>(storage_ + start);
    build(table);
    return table;
  }

  // A table whose type measures and builds it from an order.
  template <class Table>
  const int32_t* AddWords(int32_t order) {
    return Add<int32_t>(Table::Words(order), [=](int32_t* words) { Table::Build(order, words); });
  }

  int64_t Bytes() const { return bytes_; }

 private:
  std::byte* storage_;
  int64_t bytes_ = sizeof(FftSpecC32);
};

// The phases of a transform use the work area one after another.
void ReserveWork(FftSpecC32& spec, int32_t points) {
  const auto bytes = static_cast<int32_t>(points * sizeof(ComplexF32));
  if (bytes > spec.workBytes) spec.workBytes = bytes;
}

// Returns the order of the rows that the deepest level hands to the passes.
template <class Family>
int32_t AddLargeTables(FftSpecC32& spec, TableArena& arena) {
  spec.bitReverseTable = arena.AddWords<LargeBitRevTable<Family>>(spec.order);
  ReserveWork(spec, LargeBitRevTable<Family>::WorkPoints(spec.order));

  int32_t order = spec.order;
  for (int32_t depth = 0; order > LastRowOrder<Family>; ++depth) {
    const Level level = LevelOf<Family>(order);
    spec.columnTwiddles[depth] = arena.Add<float>(ColumnTwiddleTable::Floats(level), [&](float* table) {
      ColumnTwiddleTable::Build(level, FloatLanes<Family>, table);
    });
    ReserveWork(spec, level.rows * level.blockColumns);
    order = level.rowOrder;
  }
  return order;
}

template <class Family>
void AddTables(FftSpecC32& spec, TableArena& arena) {
  int32_t passOrder = spec.order;
  switch (RoadOf<Family>(spec.order)) {
    case Road::Kernel: return;
    case Road::Medium: spec.bitReverseTable = arena.AddWords<MediumIndexTable<EngineOf<Family>>>(spec.order); break;
    case Road::Permuted: spec.bitReverseTable = arena.AddWords<BitRevPartnerTable>(spec.order); break;
    case Road::Large: passOrder = AddLargeTables<Family>(spec, arena); break;
  }
  using Twiddles = PassTwiddleTable<EngineOf<Family>>;
  spec.twiddles =
      arena.Add<float>(Twiddles::Floats(passOrder), [=](float* table) { Twiddles::Build(passOrder, table); });
  ReserveWork(spec, 1 << passOrder);  // for a destination in which the passes cannot work
}

}  // namespace

template <class Family>
int64_t FftSpecBytes(int32_t order) {
  FftSpecC32 spec{};
  spec.order = order;
  TableArena arena(nullptr);
  AddTables<Family>(spec, arena);
  return arena.Bytes();
}
DSP_INSTANTIATE(FftSpecBytes<DSP_FAMILY>);

template <class Family>
FftSpecC32* FftSpecBuild(void* storage, int32_t order, int32_t fwdScaleFlag, int32_t invScaleFlag, float scaleFactor) {
  FftSpecC32& spec = *static_cast<FftSpecC32*>(storage) = {};
  spec.id = FftSpecTag;
  spec.order = order;
  spec.fwdScaleFlag = fwdScaleFlag;
  spec.invScaleFlag = invScaleFlag;
  spec.scaleFactor = scaleFactor;
  TableArena arena(storage);
  AddTables<Family>(spec, arena);
  return &spec;
}
DSP_INSTANTIATE(FftSpecBuild<DSP_FAMILY>);

template <class Family>
DspStatus FftSpecInit(FftSpecC32** spec, int32_t order, int32_t fwdScaleFlag, int32_t invScaleFlag, float scaleFactor) {
  if (spec == nullptr) return StatusNullPointer;
  if (order < 0 || order > FftMaxOrder) return StatusBadLength;
  const int64_t bytes = FftSpecBytes<Family>(order);
  void* block = IsValidCount<std::byte>(bytes) ? MallocAligned(static_cast<int32_t>(bytes)) : nullptr;
  if (block == nullptr) return StatusNoMemory;
  *spec = FftSpecBuild<Family>(block, order, fwdScaleFlag, invScaleFlag, scaleFactor);
  (*spec)->ownerFlag = 1;
  return StatusOk;
}
DSP_INSTANTIATE(FftSpecInit<DSP_FAMILY>);

}  // namespace dsp
