// Tween update cost: the game's tween steps against a plain value tweener, tweeny, doing
// the same work (three eased values written to a transform each frame, ping-pong). See
// README.md here for what tweeny's figure holds.
#include <benchmark/benchmark.h>
#include <tweeny/tweeny.h>

#include <cstdint>  // tweeny's headers need it first on this compiler
#include <vector>

#include "platform/behaviour.h"
#include "platform/engine.h"
#include "platform/game_object.h"

namespace derrick {
namespace {

constexpr float kFrame = 1.0f / 60;

// 10,000 objects, one ping-pong move each; one frame of tween updates per iteration.
void BM_GameTweens_PingPongMoves(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  Engine engine;
  std::vector<GameObject*> objects;
  for (int i = 0; i < count; ++i) {
    GameObject& o = engine.world().create("o" + std::to_string(i));
    engine.tweens().move(
        o,
        TweenArgs().x(i % 17).y(3).z(1).time(1.3).ease(Ease::easeInOutSine).loop(Loop::pingPong));
    objects.push_back(&o);
  }
  engine.tweens().update(kFrame);  // past the start
  for (auto _ : state) engine.tweens().update(kFrame);
  state.SetItemsProcessed(state.iterations() * count);
  state.counters["ns_per_step"] =
      benchmark::Counter(static_cast<double>(state.iterations() * count),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_GameTweens_PingPongMoves)->Arg(10000)->Unit(benchmark::kMicrosecond);

struct Transform {
  float x = 0, y = 0, z = 0;
};

void BM_Tweeny_PingPongMoves(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  std::vector<Transform> transforms(count);
  std::vector<tweeny::tween<float, float, float>> tweens;
  tweens.reserve(count);
  for (int i = 0; i < count; ++i)
    tweens.push_back(tweeny::from(0.f, 0.f, 0.f)
                         .to(static_cast<float>(i % 17), 3.f, 1.f)
                         .during(1300)
                         .via(tweeny::easing::sinusoidalInOut));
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
BENCHMARK(BM_Tweeny_PingPongMoves)->Arg(10000)->Unit(benchmark::kMicrosecond);

// 1,000 objects with ten steps each: a move, a turn and a scale running, seven waiting out
// a long delay. The figure is per running step (3,000 a frame); the waiting ones' cost is
// inside it, as a scene pays it.
void BM_GameTweens_ThreeRunningSevenWaitingOnEachOfAThousand(benchmark::State& state) {
  Engine engine;
  for (int i = 0; i < 1000; ++i) {
    GameObject& o = engine.world().create("o" + std::to_string(i));
    engine.tweens().move(o, TweenArgs().x(5).time(2).loop(Loop::pingPong));
    engine.tweens().rotate(o, TweenArgs().z(1080).time(3).ease(Ease::linear).loop(Loop::loop));
    engine.tweens().scale(
        o, TweenArgs().x(2).y(2).time(1).ease(Ease::easeOutElastic).loop(Loop::pingPong));
    for (int k = 0; k < 7; ++k) engine.tweens().move(o, TweenArgs().y(k).time(1).delay(1e6 + k));
  }
  engine.tweens().update(kFrame);
  for (auto _ : state) engine.tweens().update(kFrame);
  state.SetItemsProcessed(state.iterations() * 3000);
  state.counters["ns_per_running_step"] =
      benchmark::Counter(static_cast<double>(state.iterations() * 3000),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_GameTweens_ThreeRunningSevenWaitingOnEachOfAThousand)->Unit(benchmark::kMicrosecond);

// What a scene pays to ask for a step, and to pause and resume one object's steps among a
// thousand objects' (three running, seven waiting on each): one entry looked up, not every
// step scanned.
void BM_GameTweens_RequestAMoveWithACompletion(benchmark::State& state) {
  Engine engine;
  GameObject& o = engine.world().create("drill");
  struct Receiver : Behaviour {
    void dragDrill() {}
    const MethodTable& methods() const override {
      static const auto t = MethodTable::of<Receiver>({{"dragDrill", &Receiver::dragDrill}});
      return t;
    }
  };
  o.add<Receiver>();
  int i = 0;
  for (auto _ : state) {
    engine.tweens().move(o, TweenArgs()
                                .x(-8.71 + (i++ & 1))
                                .y(1.56)
                                .time(1)
                                .ease(Ease::easeOutBounce)
                                .then("dragDrill", o));
    if ((i & 63) == 0) engine.tweens().stop(o);
  }
}
BENCHMARK(BM_GameTweens_RequestAMoveWithACompletion);

void BM_GameTweens_PauseAndResumeOneObjectOfAThousand(benchmark::State& state) {
  Engine engine;
  std::vector<GameObject*> objects;
  for (int i = 0; i < 1000; ++i) {
    GameObject& o = engine.world().create("o" + std::to_string(i));
    engine.tweens().move(o, TweenArgs().x(5).time(2).loop(Loop::pingPong));
    engine.tweens().rotate(o, TweenArgs().z(1080).time(3).ease(Ease::linear).loop(Loop::loop));
    engine.tweens().scale(o, TweenArgs().x(2).y(2).time(1).loop(Loop::pingPong));
    for (int k = 0; k < 7; ++k) engine.tweens().move(o, TweenArgs().y(k).time(1).delay(1e6 + k));
    objects.push_back(&o);
  }
  engine.tweens().update(kFrame);
  size_t i = 0;
  for (auto _ : state) {
    GameObject& o = *objects[i++ % objects.size()];
    engine.tweens().pause(o);
    engine.tweens().resume(o);
  }
}
BENCHMARK(BM_GameTweens_PauseAndResumeOneObjectOfAThousand);

}  // namespace
}  // namespace derrick
