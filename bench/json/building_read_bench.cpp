// Reading building list replies as records, against simdjson parsing the same text into a DOM.
#include <benchmark/benchmark.h>
#include <simdjson.h>

#include "engine/json/json_read.h"
#include "engine/json/json_write.h"
#include "game/builds_controller.h"

namespace {
using eng::json::NullableString;
using Response = BuildsController::Response;
using Build = BuildsController::Build;

// Pads the number to 20 digits, so an id with a one-letter kind is 21 characters long and fits the
// buffer with its terminator.
std::string Id(const char* kind, int i) {
  char text[32];
  std::snprintf(text, sizeof(text), "%s%020d", kind, i);
  return text;
}

// A reply of count buildings with varied, realistic contents.
std::string ReplyText(int count) {
  // Filled as records and then written out, so the text follows the same field definitions that
  // the reading benchmark uses. The contents depend only on count, which gives both parsers
  // identical input.
  Response reply;
  reply.status = "ok";
  reply.timestamp = 1700000000;
  reply.data.total = count;
  for (int i = 0; i < count; ++i) {
    Build b;
    b.prices = {1000 + i, 0};
    b.location = {Id("c", 1), Id("r", 2), Id("s", i / 12)};
    if (i % 5 == 0) b.building = Build::Building{3600, 1700000000 + i, 1700003600 + i, i % 100};
    // The values are matched to fields by position, so their order must follow the struct's
    // declaration. When i is divisible by 3 both links stay empty; otherwise they name the need
    // and the building after this one.
    b.perksProduce.positive.push_back({Id("p", i), Id("k", i % 30), 1700000000, 1700000900, 0,
                                       i % 3 ? LinkId(Id("n", i + 1)) : LinkId(), i % 3 ? LinkId(Id("b", i + 1)) : LinkId(),
                                       1699990000, 40, 25, 10, i % 11});
    b.perksProduce.negative.push_back({Id("n", i), Id("k", (i + 7) % 30), 1700000000, 1700086400, 0, Id("p", i + 3),
                                       Id("b", i + 3), 1699990000, 100, 12, 4});
    b.dwellers.list.push_back({Id("u", i % 97), 3, "in", 1700000000, 1700086400, 1});
    b.dwellers.total = 3;
    b.dwellers.category = "middle";
    b.dwellers.limit = 10;
    b.dwellers.rent = 15;
    b.dwellers.totalActive = 3;
    b.dwellers.progress = 50;
    b.fees.land = 120;
    b.raids.lastCancel = 1699000000;
    b.raids.canCancelTimestamp = 1699500000;
    // Optional parts appear at different intervals, so that neighbouring buildings differ in
    // shape: a raid in every fourth, a reward in every seventh.
    if (i % 4 == 0) b.raids.list.push_back({Id("o", i), Id("u", i % 13), 1700050000, false});
    b.raids.stat = {1, 0, 0, 1};
    b.properties = {{"comfort", i % 9}, {"security", 3}};
    b.level = 1 + i % 10;
    b.started = true;
    b._id = Id("b", i);
    b.owner = Id("u", i % 97);
    b.typeId = Id("t", i % 40);
    // Twelve to a row, so each building has its own cell: building 25 stands at 1, 2.
    b.position = {i % 12, i / 12, 90};
    b.createdAt = 1690000000 + i;
    if (i % 7 == 0) b.reward = Build::Reward{2, 150};
    reply.data.builds.push_back(std::move(b));
  }
  return eng::json::Write(reply);
}

void ReadRecords(benchmark::State& state, int count) {
  const std::string text = ReplyText(count);
  for (auto _ : state) {
    // Made anew in each pass, so the time includes building and freeing the records.
    Response reply;
    auto result = eng::json::Read(text, reply);
    if (!result.clean) state.SkipWithError("read was not clean");
    benchmark::DoNotOptimize(reply);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
  state.counters["bytes"] = static_cast<double>(text.size());
}

void SimdjsonDom(benchmark::State& state, int count) {
  // simdjson reads a little past the end of its input, so the text is copied into a padded string,
  // outside the timed loop.
  const simdjson::padded_string text(ReplyText(count));
  // One parser serves all passes and reuses its buffers; the document points into them and is
  // valid only until the next parse.
  simdjson::dom::parser parser;
  for (auto _ : state) {
    simdjson::dom::element document;
    // get returns an error code, and any value other than zero means failure.
    if (parser.parse(text).get(document)) state.SkipWithError("simdjson failed");
    benchmark::DoNotOptimize(document);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

// Each size runs through both readers, so the pairs can be compared by bytes per second.
void BM_RecordsPage20(benchmark::State& state) { ReadRecords(state, 20); }
void BM_SimdjsonPage20(benchmark::State& state) { SimdjsonDom(state, 20); }
void BM_RecordsRegion5000(benchmark::State& state) { ReadRecords(state, 5000); }
void BM_SimdjsonRegion5000(benchmark::State& state) { SimdjsonDom(state, 5000); }

BENCHMARK(BM_RecordsPage20);
BENCHMARK(BM_SimdjsonPage20);
BENCHMARK(BM_RecordsRegion5000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SimdjsonRegion5000)->Unit(benchmark::kMillisecond);

}  // namespace
