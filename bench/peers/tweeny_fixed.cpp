// The tween peer as it would run with its per-step copies of three std::functions made
// references: the same work as BM_Tweeny_PingPongMoves, on a copy of tweeny's headers that
// bench/CMakeLists.txt writes with that one change. Its namespace is renamed, so that its
// templates never merge with the packaged ones of tweens.cpp at link time.
#include <benchmark/benchmark.h>

#include <cstdint>  // tweeny's headers need it first on this compiler
#include <vector>

#define tweeny tweeny_fixed
#include <tweeny/tweeny.h>
#undef tweeny

namespace derrick {
namespace {

struct Transform {
  float x = 0, y = 0, z = 0;
};

void BM_TweenyFixed_PingPongMoves(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  std::vector<Transform> transforms(count);
  std::vector<tweeny_fixed::tween<float, float, float>> tweens;
  tweens.reserve(count);
  for (int i = 0; i < count; ++i)
    tweens.push_back(tweeny_fixed::from(0.f, 0.f, 0.f)
                         .to(static_cast<float>(i % 17), 3.f, 1.f)
                         .during(1300)
                         .via(tweeny_fixed::easing::sinusoidalInOut));
  const int32_t ms = 16;
  for (auto _ : state) {
    for (int i = 0; i < count; ++i) {
      auto& t = tweens[i];
      const auto& v = t.step(ms);
      transforms[i] = {v[0], v[1], v[2]};
      if (t.direction() > 0 && t.progress() >= 1.f)
        t.backward();
      else if (t.direction() < 0 && t.progress() <= 0.f)
        t.forward();
    }
    benchmark::DoNotOptimize(transforms.data());
  }
  state.SetItemsProcessed(state.iterations() * count);
  state.counters["ns_per_step"] =
      benchmark::Counter(static_cast<double>(state.iterations() * count),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_TweenyFixed_PingPongMoves)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace derrick
