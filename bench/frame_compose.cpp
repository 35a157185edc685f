// Turning a whole frame of colour indices into XRGB8888 with the pointer composed, as a back end does for
// every present. Reading 300 KiB of indices and writing 1.2 MiB of pixels is the floor.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/devices/frame.h"

namespace tolvex {
namespace {

void BM_ComposeFrame(benchmark::State& state) {
  Raster raster;
  for (int y = 0; y < kScreenHeight; ++y) {
    for (int x = 0; x < kScreenWidth; ++x) {
      raster.PutPixel(x, y, static_cast<uint8_t>((x / 8 + y / 8) & 15));
    }
  }
  VgaColours colours;
  MouseService mouse;
  mouse.Show();
  mouse.MoveTo(300, 200);
  std::vector<uint32_t> frame(kFramePixels);
  for (auto _ : state) {
    ComposeFrame(raster, colours, mouse, frame.data());
    benchmark::DoNotOptimize(frame.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kFramePixels * (1 + 4));
}
BENCHMARK(BM_ComposeFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tolvex
