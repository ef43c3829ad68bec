#include "sim/host.h"

namespace sim {

plugin::RxSettings Host::Settings(int32_t receiverCount, uint32_t rateIndex) {
  constexpr int32_t SmallestBlock = 512;
  const uint8_t lowByte = rateIndex;
  blockSize_ = lowByte < plugin::OutputRateCount ? SmallestBlock << lowByte : SmallestBlock;
  return {reinterpret_cast<uintptr_t>(this), receiverCount, rateIndex, 0, TakeBlock, {}};
}

int32_t Host::Start(int32_t receiverCount, uint32_t rateIndex) {
  received_ = {};
  plugin::RxSettings settings = Settings(receiverCount, rateIndex);
  return exports_.startRx(&settings);
}

void PLUGIN_STDCALL Host::TakeBlock(uintptr_t context, dsp::ComplexF32** buffers) {
  Host& host = *reinterpret_cast<Host*>(context);
  for (int32_t i = 0; i < plugin::HostBufferCount; ++i) {
    host.received_[i].insert(host.received_[i].end(), buffers[i], buffers[i] + host.blockSize_);
  }
  host.onBlock();
}

}  // namespace sim
