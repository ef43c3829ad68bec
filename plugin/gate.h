#pragma once

#include <atomic>
#include <cstdint>

#include "plugin/platform.h"

namespace plugin {

/// Keeps the driver's callback out of the plug-in's state while the host's thread changes it. The callback never waits:
/// it enters at once or is turned away. Only one is inside at a time, so a straggler from a thread that the driver has
/// abandoned cannot meet its successor there.
///
/// A thread that enters first takes its place and then looks at the gate; a thread that closes first shuts the gate and
/// then looks at the place. Every access is sequentially consistent, so at least one of the two sees the other.
class Gate {
 public:
  /// Whoever enters from now on sees everything that this thread has written.
  void Open() { open_ = true; }

  /// Nobody enters from now on, but someone may still be inside.
  void Close() { open_ = false; }

  bool IsOpen() const { return open_; }
  bool IsEmpty() const { return occupant_ == Nobody; }
  bool IsThisThreadInside() const { return occupant_ == CurrentThreadId(); }

  /// If this succeeds, the caller owes a Leave.
  bool TryEnter() {
    uintptr_t expected = Nobody;
    // The first look is not needed for safety. It keeps a driver that goes on calling from holding up the closer.
    if (!IsOpen() || !occupant_.compare_exchange_strong(expected, CurrentThreadId())) return false;
    if (IsOpen()) return true;
    Leave();
    return false;
  }

  void Leave() { occupant_ = Nobody; }

 private:
  static constexpr uintptr_t Nobody = 0;
  static_assert(std::atomic<uintptr_t>::is_always_lock_free);

  std::atomic<bool> open_ = false;
  std::atomic<uintptr_t> occupant_ = Nobody;
};

}  // namespace plugin
