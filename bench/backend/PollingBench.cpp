// What one frame costs while requests wait: each waiting request is resumed once per frame. The
// allocations counter is the number of heap allocations per frame, the pump's own included.
#include <benchmark/benchmark.h>

#include <vector>

#include "common/AllocationCounter.h"
#include "engine/async/MainThread.h"
#include "src/backend/transport/RecordingHttpRequestFactory.h"

namespace {

void BM_FrameWithWaitingRequests(benchmark::State& state) {
  engine::MainThread::Reset();
  engine::MainThread::Bind();
  const auto waiting = static_cast<int>(state.range(0));
  {
    Tessaro::RecordingHttpRequestFactory factory;
    std::vector<engine::Task<Tessaro::HttpResponse>> tasks;
    for (int i = 0; i < waiting; ++i) {
      Tessaro::RecordingHttpRequestFactory::Scripted s;
      s.frames = 1 << 30;
      factory.Enqueue(s);
      tasks.push_back(factory.Post("https://h/p", "{}"));
    }
    for (int i = 0; i < 64; ++i) engine::MainThread::Pump();  // the queue reaches its working size
    const std::size_t before = BenchAllocations();
    for (auto _ : state) engine::MainThread::Pump();
    state.counters["allocations"] =
        benchmark::Counter(static_cast<double>(BenchAllocations() - before), benchmark::Counter::kAvgIterations);
  }
  engine::MainThread::Reset();  // the waiting frames are dropped with the queue
}
BENCHMARK(BM_FrameWithWaitingRequests)->Arg(0)->Arg(1)->Arg(16);

}  // namespace
