// Name registry with many names: adding and checking must not scan the list.
#include <benchmark/benchmark.h>

#include "FrameWinClasses.h"

namespace {

void BM_RegistryAddAndCheck(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    std::vector<std::string> names;
    names.reserve(n);
    for (int i = 0; i < n; ++i) names.push_back("Control" + std::to_string(i));
    for (auto _ : state) {
        // A fresh project each iteration, so AddName never meets names left by the previous
        // iteration.
        TwfProject project(nullptr);
        for (const auto& name : names) benchmark::DoNotOptimize(project.AddName(name));
        for (const auto& name : names) benchmark::DoNotOptimize(project.CheckName(name));
    }
    // One add and one check per name: n = 1000 counts 2000 items per iteration.
    state.SetItemsProcessed(state.iterations() * n * 2);
}
BENCHMARK(BM_RegistryAddAndCheck)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_RegistryCheckFreeName(benchmark::State& state) {
    TwfProject project(nullptr);
    for (int i = 0; i < 100000; ++i) project.AddName("Control" + std::to_string(i));
    int i = 0;
    // Each checked name starts with Free and carries a new counter, so it was never added and
    // never repeats among the 100000 registered names.
    for (auto _ : state) benchmark::DoNotOptimize(project.CheckName("Free" + std::to_string(i++)));
}
BENCHMARK(BM_RegistryCheckFreeName);

}  // namespace

BENCHMARK_MAIN();
