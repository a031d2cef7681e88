// Loading the seed catalogues (parse, sort, index, pair needs with suppliers) and reading building records
// from live maps of 5,000 buildings.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "engine/json/json_read.h"
#include "engine/json/json_write.h"
#include "game/builds_catalog_controller.h"
#include "game/builds_controller.h"
#include "game/perks_catalog_controller.h"

namespace {

// Wraps a seed file's list in a reply envelope under data and listKey, so the benchmark reads it
// through the same Response types as a reply. A file that can't be opened leaves nothing after the
// key; the text is then not valid JSON, which the check of clean is there to catch.
std::string SeedReply(const char* file, const char* listKey) {
  std::ifstream in(std::string(TARVOSA_SEED_DIR) + "/" + file);
  std::stringstream text;
  text << in.rdbuf();
  return std::string(R"({"status":"ok","data":{")") + listKey + "\":" + text.str() + R"(},"timestamp":1700000000})";
}

void BM_CatalogLoad(benchmark::State& state) {
  const std::string perks = SeedReply("perks.json", "perks");
  const std::string types = SeedReply("buildTypes.json", "buildTypes");
  for (auto _ : state) {
    // Fresh replies for each pass, since both are moved into the controllers below.
    PerksCatalogController::Response perkReply;
    BuildsCatalogController::Response typeReply;
    if (!eng::json::Read(perks, perkReply).clean || !eng::json::Read(types, typeReply).clean)
      state.SkipWithError("seed catalogue did not read cleanly");
    PerksCatalogController::PerksCatalogResponse = std::move(perkReply);
    BuildsCatalogController::SetBuildsCatalog(std::move(typeReply));
    // Runs once both catalogues are in place; the lookup after it asks for the counterpart of one
    // need, so the pairing is part of the timed work.
    PerksCatalogController::InitSplitedCollections();
    benchmark::DoNotOptimize(PerksCatalogController::GetAntipodFromNegative("need_grain"));
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * (perks.size() + types.size())));
}

// Zero padding gives ids of one kind equal length and makes their text order match their number
// order: Id("b", 7) is "b00000007".
std::string Id(const char* kind, int i) {
  char text[32];
  std::snprintf(text, sizeof(text), "%s%08d", kind, i);
  return text;
}

// A region of count buildings, each with a produced line and a need, stored as the merge stores them.
std::vector<std::string> FillRegion(int count) {
  // The maps are static and shared by the benchmarks, so records of an earlier fill must go first.
  BuildsController::AllBuilds.Clear();
  BuildsController::AllPositivePerks.Clear();
  std::vector<std::string> ids;
  for (int i = 0; i < count; ++i) {
    BuildsController::Build build;
    build._id = Id("b", i);
    build.owner = Id("u", i % 97);
    build.typeId = Id("t", i % 9);
    build.position = {1, 1 + i % 12, 0};
    // Every fifth building is under construction, for 60 seconds, with a progress value from 0 to
    // 99.
    if (i % 5 == 0) build.building = BuildsController::Build::Building{60, 1700000000, 1700000060, i % 100};
    BuildsController::Positive line;
    line._id = Id("p", i);
    line.perkId = "grain";
    line.start = 1700000000;
    line.finish = 1700000060 + i % 30;
    line.count = 10;
    // Runs from 0 to 10, so it never exceeds the line's count of 10.
    line.producedCount = i % 11;
    if (i % 3) line.opponentPerkId = Id("n", i + 1);
    build.perksProduce.positive.push_back(line);
    BuildsController::Negative need;
    need._id = Id("n", i);
    need.perkId = "need_flour";
    need.start = 1700000000;
    need.finish = 1700000270;
    need.opponentPerkCount = 3;
    build.perksProduce.negative.push_back(need);
    build.dwellers.list.resize(3);
    // The line is now held twice, inside its building and under its own id, so a change to the
    // test data has to reach both.
    BuildsController::AllPositivePerks.Store(line._id.Text(), line);
    ids.push_back(build._id.Text());
    BuildsController::AllBuilds.Store(ids.back(), build);
  }
  return ids;
}

// Fills a new record for each id, so the time covers constructing, copying and destroying a
// building with its lists as well as the lookup.
void BM_BuildCopyById5000(benchmark::State& state) {
  const auto ids = FillRegion(5000);
  for (auto _ : state) {
    for (const auto& id : ids) {
      BuildsController::Build build;
      BuildsController::AllBuilds.TryGet(id, build);
      benchmark::DoNotOptimize(build);
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(ids.size()));
}

// Makes the same lookups as the copy benchmark but without a record to fill; the difference
// between the two is the price of the copy.
void BM_BuildFindById5000(benchmark::State& state) {
  const auto ids = FillRegion(5000);
  for (auto _ : state) {
    for (const auto& id : ids) benchmark::DoNotOptimize(BuildsController::AllBuilds.Find(id));
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(ids.size()));
}

// One marker-pass style sweep: every building in map order, the stock prediction and power of its lines.
void BM_SweepPredictAndPower5000(benchmark::State& state) {
  FillRegion(5000);
  // Later than the finish of every produced line, the last of which is 1700000089, so the
  // prediction is timed for lines already past their end.
  double now = 1700000100;
  for (auto _ : state) {
    int64_t stock = 0;
    float power = 0;
    for (const auto& [id, build] : BuildsController::AllBuilds) {
      for (const auto& line : build.perksProduce.positive) stock += line.GetProducedCountPredict(now);
      for (const auto& need : build.perksProduce.negative) power += need.GetPower();
    }
    benchmark::DoNotOptimize(stock);
    benchmark::DoNotOptimize(power);
    // Moves the clock by a second each pass, so that the prediction doesn't get the same argument
    // every time.
    now += 1;
  }
  state.SetItemsProcessed(state.iterations() * 5000);
}

void BM_IsPerkLinked5000(benchmark::State& state) {
  FillRegion(5000);
  std::vector<std::string> lines;
  // The ids are made before timing starts, so only the link checks are measured. Of the 5,000
  // lines, 3,333 name an opponent.
  for (int i = 0; i < 5000; ++i) lines.push_back(Id("p", i));
  for (auto _ : state) {
    int linked = 0;
    for (const auto& id : lines) linked += BuildsController::IsPerkLinked(id);
    benchmark::DoNotOptimize(linked);
  }
  state.SetItemsProcessed(state.iterations() * 5000);
}

BENCHMARK(BM_CatalogLoad);
BENCHMARK(BM_BuildCopyById5000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BuildFindById5000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SweepPredictAndPower5000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_IsPerkLinked5000)->Unit(benchmark::kMicrosecond);

}  // namespace
