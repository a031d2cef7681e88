// A frame of the authored city with its cars driving: some streets grown, the junctions checked and the
// curves chained as at start-up, then the whole frame and the driver's step alone.
#include <benchmark/benchmark.h>

#include <string>

#include "ambience/vehicle.h"
#include "ambience/vehicle_path_controller.h"
#include "engine/core/engine.h"
#include "engine/math/random.h"
#include "world/city_layout.h"
#include "world/cross_road_controller.h"
#include "world/street_point.h"
#include "world/traffic_authoring.h"

namespace {

void BuildTrafficCity() {
  eng::Engine::ResetForTests();
  eng::Random::InitState(7);
  eng::Engine::SetScene([] {
    CityLayout::RegisterTemplates();
    CityLayout::Build();
    TrafficAuthoring::BuildCars();
  });
  eng::Engine::LoadScene();
  for (int id = 1; id <= 16; ++id) {
    StreetPoint* slot = StreetPoint::GetStreetPointById(id);
    slot->Init("owner" + std::to_string(id), "street" + std::to_string(id));
    slot->OpenAnotherSegment(nullptr);
    for (int f = 0; f < 10; ++f) eng::Engine::Frame(1.0 / 60);
    for (int k = 1; k < 1 + id % 6; ++k) {
      slot->OpenSegment(true);
      for (int f = 0; f < 5; ++f) eng::Engine::Frame(1.0 / 60);
    }
  }
  CrossRoadController::CheckAll();
  VehiclePathController::Instance->CalculatePaths();
  // Let the cars spread over the city.
  for (int f = 0; f < 600; ++f) eng::Engine::Frame(1.0 / 60);
}

void BM_CityFrameWithCars(benchmark::State& state) {
  BuildTrafficCity();
  for (auto _ : state) eng::Engine::Frame(1.0 / 60);
  state.counters["cars"] = static_cast<double>(Vehicle::Vehicles.size());
  eng::Engine::ResetForTests();
}
BENCHMARK(BM_CityFrameWithCars)->Unit(benchmark::kMicrosecond);

void BM_DriverStep(benchmark::State& state) {
  BuildTrafficCity();
  for (auto _ : state) VehiclePathController::Instance->Update();
  state.counters["cars"] = static_cast<double>(Vehicle::Vehicles.size());
  eng::Engine::ResetForTests();
}
BENCHMARK(BM_DriverStep)->Unit(benchmark::kMicrosecond);

}  // namespace
