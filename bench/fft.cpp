// Forward transforms, out of place, with the caller's work area. The native build holds them against FFTW.
#include <cmath>
#include <cstdio>

#include "bench/harness.h"
#include "dsp/fft/spec_init.h"
#include "dsp/fft/transform.h"

#ifndef _WIN32
#include <fftw3.h>
#endif

namespace dsp::bench {
namespace {

constexpr int32_t FirstOrder = 4;
constexpr int32_t LastOrder = 20;

// The returned work holds shared ownership of the spec and the work area, so both live as long as
// any copy of it. The samples are held as bare pointers, so the caller must keep src and dst
// alive.
template <class Family>
Work Transform(int32_t order, const ComplexF32* src, ComplexF32* dst) {
  FftSpecC32* built = nullptr;
  FftSpecInit<Family>(&built, order, 0, 0, 1);
  const std::shared_ptr<FftSpecC32> spec(built, FftSpecFree);
  const std::shared_ptr<void> work(MallocAligned(spec->workBytes), FreeAligned);
  return [=] { FftC32<Family, Direction::Forward>(src, dst, spec.get(), work.get()); };
}

// Empty where there is no FFTW to link.
Work Yardstick([[maybe_unused]] int32_t order, [[maybe_unused]] ComplexF32* src, [[maybe_unused]] ComplexF32* dst) {
#ifdef _WIN32
  return {};
#else
  const std::vector<ComplexF32> input(src, src + (1 << order));  // planning overwrites it
  // The plan is tied to these two arrays, so it may only be executed while they exist. The last
  // copy of the returned work destroys it.
  const std::shared_ptr<fftwf_plan_s> plan(
      fftwf_plan_dft_1d(1 << order, reinterpret_cast<fftwf_complex*>(src), reinterpret_cast<fftwf_complex*>(dst),
                        FFTW_FORWARD, FFTW_MEASURE),
      fftwf_destroy_plan);
  // The families read the same src, so the samples must be back before anything is timed.
  std::copy(input.begin(), input.end(), src);
  return [=] { fftwf_execute(plan.get()); };
#endif
}

// Prints the row of one order, and returns each family's speed against the yardstick if there is one.
std::vector<double> MeasureOrder(int32_t order) {
  const SampleBuffer src = RandomBuffer(1 << order);
  const SampleBuffer dst = RandomBuffer(1 << order);
  std::vector<Work> works;
  ForEachFamily([&]<class Family>(Family) { works.push_back(Transform<Family>(order, src.get(), dst.get())); });
  const size_t families = works.size();
  // The yardstick goes last, so indices below `families` keep the order of ForEachFamily and
  // seconds.back() is the yardstick's time. An empty Work tests false and adds nothing.
  if (const Work yardstick = Yardstick(order, src.get(), dst.get())) works.push_back(yardstick);

  const std::vector<double> seconds = TimeInAlternation(works);
  std::vector<double> speeds;
  std::printf("  %-5d", order);
  for (size_t i = 0; i < families; ++i) {
    std::printf(" %11.3f", seconds[i] * 1e6);
    if (works.size() > families) {
      // A yardstick of 2 us against a family's 4 us gives 0.50.
      speeds.push_back(seconds.back() / seconds[i]);
      std::printf(" (%.2f)", speeds.back());
    } else {
      // Seven blanks take the place of a share such as " (0.95)" and keep the columns in line.
      std::printf("%7s", "");
    }
  }
  std::printf("\n");
  return speeds;
}

void Run() {
  std::printf("\nFFT: us per transform (and, in the native build, speed as a share of FFTW's)\n  order");
  ForEachFamily([]<class Family>(Family) { std::printf(" %11s%7s", test::FamilyName<Family>(), ""); });
  std::printf("\n");

  std::vector<double> products;
  for (int32_t order = FirstOrder; order <= LastOrder; ++order) {
    const std::vector<double> speeds = MeasureOrder(order);
    // The first order creates one product of 1 per family; later calls change nothing, as the size
    // stays the same.
    products.resize(speeds.size(), 1);
    for (size_t i = 0; i < speeds.size(); ++i) products[i] *= speeds[i];
  }
  // Without a yardstick no order returned speeds, so there is no mean to print.
  if (products.empty()) return;
  std::printf("  mean ");
  for (double product : products) {
    // Orders 4 to 20 are 17 factors, so the mean is the 17th root of the product.
    std::printf(" %11s (%.2f)", "", std::pow(product, 1.0 / (LastOrder - FirstOrder + 1)));
  }
  std::printf("  geometric\n");
}

const Section section("fft", Run);

}  // namespace
}  // namespace dsp::bench
