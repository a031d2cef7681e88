// The first activation of many closed branches made long before, as a city's street segments wake while its
// buildings arrive: each branch holds 40 objects, one switched off with its three children, every object a
// transform and two components without updates of their own. The branches are woken in creation order, so
// that the objects of each have left the cache by then, with a frame after every 20 of them.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"

namespace {

class Plain : public eng::Component {};

class Idle : public eng::Component {
 public:
  int enables = 0;
  void OnEnable() override { ++enables; }
};

eng::GameObject* ClosedBranch(eng::Transform* parent) {
  auto* root = eng::GameObject::Create("Branch", parent);
  root->SetActive(false);
  std::vector<eng::Transform*> levels{root->transform()};
  for (int i = 0; i < 39; ++i) {
    auto* go = eng::GameObject::Create("Part", levels[static_cast<size_t>(i) / 3]);
    go->AddComponent<Plain>();
    go->AddComponent<Idle>();
    if (i == 5) go->SetActive(false);
    levels.push_back(go->transform());
  }
  return root;
}

void BM_FirstActivationOfClosedBranches(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    eng::Engine::ResetForTests();
    auto* city = eng::GameObject::Create("City");
    std::vector<eng::GameObject*> branches;
    for (int i = 0; i < count; ++i) branches.push_back(ClosedBranch(city->transform()));
    state.ResumeTiming();
    for (size_t i = 0; i < branches.size(); ++i) {
      branches[i]->SetActive(true);
      if (i % 20 == 19) eng::Engine::Frame(1.0 / 60);
    }
  }
  state.SetItemsProcessed(state.iterations() * count);
  eng::Engine::ResetForTests();
}
BENCHMARK(BM_FirstActivationOfClosedBranches)->Arg(2000)->Unit(benchmark::kMillisecond);

}  // namespace
