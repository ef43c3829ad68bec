/*
 * Makes a page read-only, runs the work, and lets the first store into the page fault. The handler
 * notes the address of that instruction and unlocks the page, so the store is retried and the work
 * goes on. StreamsInto then decodes the noted instruction. The handler shares its state through
 * globals, so only one watch can run at a time, and the page must be aligned for mprotect.
 */
#include "tests/core/store_watch.h"

#include <gtest/gtest.h>
#include <sys/mman.h>

#include <atomic>
#include <csignal>

namespace dsp::test {
namespace {

constexpr size_t PageBytes = 4096;

std::atomic<std::byte*> watchedPage;
std::atomic<const uint8_t*> firstStore;

bool IsStreamingStore(const uint8_t* code) {
  constexpr uint8_t OperandSize = 0x66, Rex = 0x40, Escape = 0x0F, ShortVex = 0xC5, LongVex = 0xC4;
  constexpr uint8_t Movntps = 0x2B, Movntdq = 0xE7;
  if (*code == OperandSize) ++code;
  if ((*code & 0xF0) == Rex) ++code;
  // `lead` counts the bytes before the opcode: the escape byte alone, C5 and one payload byte, or
  // C4 and two.
  const int lead = *code == Escape ? 1 : *code == ShortVex ? 2 : *code == LongVex ? 3 : 0;
  return lead != 0 && (code[lead] == Movntps || code[lead] == Movntdq);
}

void SetWritable(bool writable) { mprotect(watchedPage, PageBytes, writable ? PROT_READ | PROT_WRITE : PROT_READ); }

void OnFault(int /*signal*/, siginfo_t* /*info*/, void* context) {
  firstStore = reinterpret_cast<const uint8_t*>(static_cast<ucontext_t*>(context)->uc_mcontext.gregs[REG_RIP]);
  SetWritable(true);
}

}  // namespace

bool StreamsInto(std::byte* page, const std::function<void()>& work) {
  watchedPage = page;
  firstStore = nullptr;
  struct sigaction handler = {};
  struct sigaction previous = {};
  handler.sa_sigaction = OnFault;
  handler.sa_flags = SA_SIGINFO | SA_RESETHAND;  // a second fault is a real one

  sigaction(SIGSEGV, &handler, &previous);
  SetWritable(false);
  work();
  // Work that never stored into the page would otherwise leave it read-only.
  SetWritable(true);
  sigaction(SIGSEGV, &previous, nullptr);

  EXPECT_TRUE(firstStore != nullptr) << "nothing was stored into the page";
  return firstStore != nullptr && IsStreamingStore(firstStore);
}

}  // namespace dsp::test
