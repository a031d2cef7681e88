// Reading building list replies as records, against simdjson parsing the same text into a DOM.
#include <benchmark/benchmark.h>
#include <simdjson.h>

#include "engine/json/json_read.h"
#include "engine/json/json_write.h"

namespace {
using eng::json::NullableString;

struct Timer {
  int32_t time = 0;
  int64_t start = 0;
  int64_t finish = 0;
  int32_t progress = 0;
  TARVOSA_RECORD(time, start, finish, progress)
};
struct Prices {
  int32_t original = 0;
  int32_t custom = 0;
  TARVOSA_RECORD(original, custom)
};
struct Location {
  NullableString cityId, regionId, streetId;
  TARVOSA_RECORD(cityId, regionId, streetId)
};
struct Positive {
  NullableString _id, perkId;
  int64_t start = 0, finish = 0, stop = 0;
  NullableString opponentPerkId, opponentBuildId;
  int64_t connected = 0;
  int32_t progress = 0, price = 0, count = 0, producedCount = 0;
  TARVOSA_RECORD(_id, perkId, start, finish, stop, opponentPerkId, opponentBuildId, connected, progress, price, count,
                 producedCount)
};
struct Negative {
  NullableString _id, perkId;
  int64_t start = 0, finish = 0, stop = 0;
  NullableString opponentPerkId, opponentBuildId;
  int64_t connected = 0;
  int32_t progress = 0, opponentPerkCount = 0, opponentPerkCountBought = 0;
  TARVOSA_RECORD(_id, perkId, start, finish, stop, opponentPerkId, opponentBuildId, connected, progress,
                 opponentPerkCount, opponentPerkCountBought)
};
struct PerkProduce {
  std::vector<Positive> positive;
  std::vector<Negative> negative;
  TARVOSA_RECORD(positive, negative)
};
struct Dweller {
  NullableString userId;
  int32_t count = 0;
  NullableString direction;
  int64_t start = 0, finish = 0;
  int32_t active = 0;
  TARVOSA_RECORD(userId, count, direction, start, finish, active)
};
struct Dwellers {
  std::vector<Dweller> list;
  int32_t total = 0;
  NullableString category;
  int32_t limit = 0, rent = 0, totalActive = 0, progress = 0;
  TARVOSA_RECORD(list, total, category, limit, rent, totalActive, progress)
};
struct Fees {
  int32_t land = 0;
  TARVOSA_RECORD(land)
};
struct RaidOrder {
  NullableString _id, raiderId;
  int64_t activation = 0;
  bool cancelation = false;
  TARVOSA_RECORD(_id, raiderId, activation, cancelation)
};
struct RaidStat {
  int32_t activated = 0, nonactivated = 0, canceled = 0, total = 0;
  TARVOSA_RECORD(activated, nonactivated, canceled, total)
};
struct Raids {
  int64_t lastCancel = 0;
  bool canCancel = false;
  int64_t canCancelTimestamp = 0;
  std::vector<RaidOrder> list;
  RaidStat stat;
  TARVOSA_RECORD(lastCancel, canCancel, canCancelTimestamp, list, stat)
};
struct Position {
  int32_t x = 0, y = 0, angle = 0;
  TARVOSA_RECORD(x, y, angle)
};
struct Reward {
  int32_t count = 0, experience = 0;
  TARVOSA_RECORD(count, experience)
};
struct Build {
  Prices prices;
  Location location;
  std::optional<Timer> building;
  std::optional<Timer> destroying;
  PerkProduce perksProduce;
  Dwellers dwellers;
  Fees fees;
  Raids raids;
  std::map<std::string, int32_t> properties;
  int32_t level = 0;
  bool disabled = false;
  bool started = false;
  NullableString _id, owner, typeId;
  Position position;
  int64_t createdAt = 0;
  std::optional<Reward> reward;
  TARVOSA_RECORD(prices, location, building, destroying, perksProduce, dwellers, fees, raids, properties, level,
                 disabled, started, _id, owner, typeId, position, createdAt, reward)
};
struct Data {
  std::vector<Build> builds;
  int32_t total = 0;
  TARVOSA_RECORD(builds, total)
};
struct Response {
  NullableString status;
  Data data;
  int64_t timestamp = 0;
  TARVOSA_RECORD(status, data, timestamp)
};

std::string Id(const char* kind, int i) {
  char text[32];
  std::snprintf(text, sizeof(text), "%s%020d", kind, i);
  return text;
}

// A reply of count buildings with varied, realistic contents.
std::string ReplyText(int count) {
  Response reply;
  reply.status = "ok";
  reply.timestamp = 1700000000;
  reply.data.total = count;
  for (int i = 0; i < count; ++i) {
    Build b;
    b.prices = {1000 + i, 0};
    b.location = {Id("c", 1), Id("r", 2), Id("s", i / 12)};
    if (i % 5 == 0) b.building = Timer{3600, 1700000000 + i, 1700003600 + i, i % 100};
    b.perksProduce.positive.push_back(
        {Id("p", i), Id("k", i % 30), 1700000000, 1700000900, 0, i % 3 ? NullableString(Id("n", i + 1)) : NullableString(),
         i % 3 ? NullableString(Id("b", i + 1)) : NullableString(), 1699990000, 40, 25, 10, i % 11});
    b.perksProduce.negative.push_back({Id("n", i), Id("k", (i + 7) % 30), 1700000000, 1700086400, 0,
                                       NullableString(Id("p", i + 3)), NullableString(Id("b", i + 3)), 1699990000,
                                       100, 12, 4});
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
    if (i % 4 == 0) b.raids.list.push_back({Id("o", i), Id("u", i % 13), 1700050000, false});
    b.raids.stat = {1, 0, 0, 1};
    b.properties = {{"comfort", i % 9}, {"security", 3}};
    b.level = 1 + i % 10;
    b.started = true;
    b._id = Id("b", i);
    b.owner = Id("u", i % 97);
    b.typeId = Id("t", i % 40);
    b.position = {i % 12, i / 12, 90};
    b.createdAt = 1690000000 + i;
    if (i % 7 == 0) b.reward = Reward{2, 150};
    reply.data.builds.push_back(std::move(b));
  }
  return eng::json::Write(reply);
}

void ReadRecords(benchmark::State& state, int count) {
  const std::string text = ReplyText(count);
  for (auto _ : state) {
    Response reply;
    auto result = eng::json::Read(text, reply);
    if (!result.clean) state.SkipWithError("read was not clean");
    benchmark::DoNotOptimize(reply);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
  state.counters["bytes"] = static_cast<double>(text.size());
}

void SimdjsonDom(benchmark::State& state, int count) {
  const simdjson::padded_string text(ReplyText(count));
  simdjson::dom::parser parser;
  for (auto _ : state) {
    simdjson::dom::element document;
    if (parser.parse(text).get(document)) state.SkipWithError("simdjson failed");
    benchmark::DoNotOptimize(document);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

void BM_RecordsPage20(benchmark::State& state) { ReadRecords(state, 20); }
void BM_SimdjsonPage20(benchmark::State& state) { SimdjsonDom(state, 20); }
void BM_RecordsRegion5000(benchmark::State& state) { ReadRecords(state, 5000); }
void BM_SimdjsonRegion5000(benchmark::State& state) { SimdjsonDom(state, 5000); }

BENCHMARK(BM_RecordsPage20);
BENCHMARK(BM_SimdjsonPage20);
BENCHMARK(BM_RecordsRegion5000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SimdjsonRegion5000)->Unit(benchmark::kMillisecond);

}  // namespace
