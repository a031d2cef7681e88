/*
 * Fetches building lists, parks them in the stored responses and merges them record by record into
 * the live maps. UpdateBuild is the way in for a record: it compares the new record with the
 * stored one before overwriting it, because moves, raids, effects and perk events are all derived
 * from that difference. The paged load, GameStarted and MergeStoredResponses share the task
 * handle, the left-page pointer and the held channel ids, so a change to one has to respect the
 * others. After a load without merging, the maps show nothing new until MergeStoredResponses runs.
 */
#include "game/builds_controller.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <utility>

#include "core/account/login_controller.h"
#include "core/account/network_controller.h"
#include "core/net/request_controller.h"
#include "core/services/analytics_manager.h"
#include "core/util/debug_c.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/trace.h"
#include "game/build_point_access.h"
#include "game/building_extentions.h"
#include "game/perks_catalog_controller.h"
#include "game/streets_controller.h"
#include "game/web_socket_controller.h"

LiveMap<BuildsController::Build> BuildsController::AllBuilds;
LiveMap<BuildsController::Build> BuildsController::OnlyMyBuilds;
LiveMap<BuildsController::Positive> BuildsController::AllPositivePerks;
LiveMap<BuildsController::Negative> BuildsController::AllNegativePerks;
BuildsController::Response BuildsController::BuildsResponse;
BuildsController::Response BuildsController::OnlyMyBuildsResponse;

// Measures cycles from start through the distance to finish. With start 1000 and finish 1100, now
// 1050 gives (-50 + 100) / 100 = 0.5, and now 1350 gives 1 + 250 / 100 = 3.5.
float BuildsController::Positive::GetProgress(double now) const {
  // A stopped line ignores the clock: its frozen percentage becomes a fraction, so 45 reads as
  // 0.45.
  if (stop != 0) return static_cast<float>(progress) * 0.01f;
  const double length = static_cast<double>(finish - start);
  const double sinceFinish = now - static_cast<double>(finish);
  // A cycle without length has completed once its finish is reached.
  if (length <= 0) return sinceFinish < 0 ? 0.0f : 1.0f;
  if (sinceFinish < 0) return static_cast<float>((sinceFinish + length) / length);
  return 1.0f + static_cast<float>(sinceFinish / length);
}

float BuildsController::Positive::GetProgress() const {
  return GetProgress(LoginController::GetServerEstimatedTimeDouble());
}

int32_t BuildsController::Positive::GetProducedCountPredict() const {
  return GetProducedCountPredict(LoginController::GetServerEstimatedTimeDouble());
}

int32_t BuildsController::Positive::GetProducedCountPredict(double now) const {
  if (producedCount >= count) return producedCount;
  const double whole = std::floor(static_cast<double>(GetProgress(now)));
  // Far-off or broken times must not overflow the count.
  const double predicted = static_cast<double>(producedCount) + (std::isnan(whole) ? 0.0 : whole);
  // The limits are compared as doubles, which hold both exactly, before the cast; converting an
  // out-of-range double to int32_t is undefined behaviour.
  constexpr double kMax = std::numeric_limits<int32_t>::max();
  constexpr double kMin = std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(predicted > kMax ? kMax : predicted < kMin ? kMin : predicted);
}

float BuildsController::Negative::GetPower() const {
  const int64_t length = Duration();
  // Also catches a finish that lies before start, which would otherwise give a negative rate.
  if (length <= 0) return 0.0f;
  return static_cast<float>(opponentPerkCount) / static_cast<float>(length);
}

bool BuildsController::IsPerkLinked(const std::string& perkInstanceId) {
  const Positive* line = AllPositivePerks.Find(perkInstanceId);
  if (!line) {
    eng::Log::Error("Try to get non exist perk by id " + perkInstanceId);
    return false;
  }
  return line->opponentPerkId.IsSet();
}

// With a perk duration of 60 the divisor is 900 / 60 = 15, so a stock of 7 gives 0.47 and leaves
// badLink false, while 8 gives 0.53 and sets it.
bool BuildsController::IsPerkLinked(const std::string& perkInstanceId, bool& badLink) {
  if (!IsPerkLinked(perkInstanceId)) return false;
  // Needs no null check: the call above returns true only for a line that is in the map.
  const Positive* line = AllPositivePerks.Find(perkInstanceId);
  PerksCatalogController::Perk perk;
  PerksCatalogController::GetPerkByPerkItemIdOut(line->perkId.Text(), perk);
  // producedCount / (900 / duration) > 0.5; a perk without a duration never outgrows its link.
  badLink = perk.duration > 0 && static_cast<float>(line->producedCount) / (900.0f / static_cast<float>(perk.duration)) > 0.5f;
  return true;
}

namespace {

// IsSet is compared as well as the text, so an unset string never equals one that is set but
// empty.
bool Same(const eng::json::NullableString& a, const eng::json::NullableString& b) {
  return a.IsSet() == b.IsSet() && a.Text() == b.Text();
}

bool IsPlayer(const eng::json::NullableString& owner) {
  return owner.IsSet() && owner.Text() == LoginController::GetUserId();
}

std::string TrueFalse(bool value) { return value ? "True" : "False"; }

}  // namespace

std::string BuildsController::Path() { return RequestController::ServerPath() + "/build/list"; }

void BuildsController::GameStarted() {
  AllBuilds.Clear();
  OnlyMyBuilds.Clear();
  AllPositivePerks.Clear();
  AllNegativePerks.Clear();
  // Without this the next merging load would put a page from before the start into the freshly
  // cleared maps.
  _leftPage = nullptr;
  _heldListens.clear();
  if (!_buildsCombineProcess.IsBusy()) return;
  eng::Log::Info("buildsCombineProcess != null, try to close");
  // Stopping destroys the load's frame with its running page and that page's request, and frees the slot.
  if (NetworkController::Instance && _buildsCombineTask.IsRunning())
    NetworkController::Instance->StopCoroutine(_buildsCombineTask);
  else
    eng::Log::Warning("fail to close");
  _buildsCombineTask = {};
}

void BuildsController::GetBuildsCombine(bool onlyMyBuilds, Callback onSuccess, Callback onFailure, bool mergeAsLoaded) {
  // One slot serves both kinds of load, so the player's list is refused while the region's is
  // being paged. GetBuilds has a slot of its own and may run alongside.
  if (_buildsCombineProcess.IsBusy()) {
    eng::Log::Error("Builds getting Combine is already in process...");
    Call(onFailure);
    return;
  }
  eng::TaskHandle task = NetworkController::StartProcess(BuildsCombineProcess(
      _buildsCombineProcess.Enter(), onlyMyBuilds, mergeAsLoaded, std::move(onSuccess), std::move(onFailure)));
  // If the load has already ended when StartProcess returns, it has freed the slot and reset the
  // handle; storing the task then would bring back a finished one.
  if (_buildsCombineProcess.IsBusy()) _buildsCombineTask = task;
}

eng::Task BuildsController::BuildsCombineProcess(SingleFlight::Guard guard, bool onlyMyBuilds, bool mergeAsLoaded,
                                                 Callback onSuccess, Callback onFailure) {
  Response joined;
  // Only a start value that lets the loop begin; each reply replaces it with the server's count. A
  // total of 45 takes requests at skip 0, 20 and 40, and ends when skip reaches 60.
  int32_t total = 9999;
  int32_t skip = 0;
  while (skip < total) {
    Request body{RequestController::Token(), LoginController::LoginResponse.data.regionId, onlyMyBuilds, PageSize, skip};
    std::unique_ptr<ServerRequest> request = NetworkController::GetPostRequest(Path(), body);
    request->Send();
    // The page before has to be merged by this point at the latest, because StoreResponse below
    // may overwrite the very response that _leftPage points to.
    if (mergeAsLoaded) MergeLeftPage();
    // The lambda holds a reference to request, so request must stay alive through the wait; it is
    // reset only after Judge has filled page from it.
    eng::WaitUntil arrived([&request] { return request->isDone(); });
    co_await arrived;
    Response page;
    const RequestController::Verdict verdict = RequestController::Judge(*request, page);
    request.reset();
    if (verdict != RequestController::Verdict::Success) {
      // Buildings from earlier pages are already in the maps, so their held channels are
      // subscribed even though the load failed. A load that does not merge drops its joined
      // records here and leaves the stored response as it was.
      ListenHeldBuilds();
      // The handle is reset and the slot freed before onFailure, so a retry started from the
      // callback is accepted and its handle is not wiped afterwards. Without a connection neither
      // callback is called, and the guard goes with the frame.
      _buildsCombineTask = {};
      if (verdict == RequestController::Verdict::NoConnection) co_return;
      guard = {};
      Call(onFailure);
      co_return;
    }
    skip += PageSize;
    total = page.data.total;
    // Read before the branches below move the records out of page.
    const bool empty = page.data.builds.empty();
    if (mergeAsLoaded) {
      StoreResponse(onlyMyBuilds, std::move(page));
      _leftPage = onlyMyBuilds ? &OnlyMyBuildsResponse : &BuildsResponse;
    } else {
      // The stored response is the last page's reply with the records of every page.
      for (Build& build : page.data.builds) joined.data.builds.push_back(std::move(build));
      page.data.builds = std::move(joined.data.builds);
      joined = std::move(page);
    }
    eng::Log::Info("Getting " + std::to_string(skip) + "/" + std::to_string(total));
    if (empty && skip < total) {
      // A server that counts more than it sends would be paged for ever.
      eng::Log::Warning("Builds page at " + std::to_string(skip - PageSize) + " is empty while the server counts " +
                        std::to_string(total) + "; the load ends here");
      // Leaves only the loop: the load still ends as a success with the records received so far.
      break;
    }
  }
  eng::Log::Info("Getting done");
  if (!mergeAsLoaded) StoreResponse(onlyMyBuilds, std::move(joined));
  // By now the response is stored, and the slot and handle are released before listeners run, so
  // they can read the result and start another load.
  guard = {};
  _buildsCombineTask = {};
  OnBuildsResponseGetted.Raise();
  Call(onSuccess);
}

void BuildsController::GetBuilds(bool onlyMyBuilds, Callback onSuccess, Callback onFailure) {
  if (_buildsProcess.IsBusy()) {
    eng::Log::Error("Builds getting is already in process...");
    Call(onFailure);
    return;
  }
  NetworkController::StartProcess(
      BuildsProcess(_buildsProcess.Enter(), onlyMyBuilds, std::move(onSuccess), std::move(onFailure)));
}

eng::Task BuildsController::BuildsProcess(SingleFlight::Guard guard, bool onlyMyBuilds, Callback onSuccess,
                                          Callback onFailure) {
  RequestController::Reply<Response> reply;
  Request request{RequestController::Token(), LoginController::LoginResponse.data.regionId, onlyMyBuilds, 1000, 0};
  co_await RequestController::Post(Path(), std::move(request), reply);
  // Released before the verdict is looked at, so either callback can start the next request.
  guard = {};
  if (reply.verdict == RequestController::Verdict::Success) {
    StoreResponse(onlyMyBuilds, std::move(reply.response));
    OnBuildsResponseGetted.Raise();
    Call(onSuccess);
  } else if (reply.verdict == RequestController::Verdict::Failed) {
    Call(onFailure);
  }
}

// Replaces the whole response, including records in it that were not merged yet.
void BuildsController::StoreResponse(bool onlyMyBuilds, Response response) {
  (onlyMyBuilds ? OnlyMyBuildsResponse : BuildsResponse) = std::move(response);
}

void BuildsController::MergeStoredResponses() {
  // Both stored responses are merged below, whichever one this pointed to, so nothing is left over
  // for the next merging load.
  _leftPage = nullptr;
  ListenHeldBuilds();
  // The order matters for a building found in both lists: the record from the player's list is
  // merged last and is the one the maps keep.
  for (Response* stored : {&BuildsResponse, &OnlyMyBuildsResponse}) MergeRecords(*stored);
}

void BuildsController::MergeRecords(Response& stored) {
  // The list is moved into a local first, so a listener that causes a new response to be stored
  // does not disturb this loop.
  std::vector<Build> builds = std::move(stored.data.builds);
  stored.data.builds = {};
  // Each record is let go once the maps hold their copies, so the list and the maps are not held whole
  // at once.
  for (Build& build : builds) {
    UpdateBuild(build);
    build = Build{};
  }
}

void BuildsController::MergeLeftPage() {
  if (!_leftPage) return;
  // The pointer is cleared before the merge, so the page cannot be merged a second time from
  // within it.
  Response* left = std::exchange(_leftPage, nullptr);
  // The merge between these two assignments never suspends, so updates arriving outside it
  // subscribe their channels at once.
  _holdListens = true;
  MergeRecords(*left);
  _holdListens = false;
}

void BuildsController::ListenBuild(const std::string& buildId) {
  // With holding off and no WebSocketController instance, the id is dropped and not queued.
  if (_holdListens)
    _heldListens.push_back(buildId);
  else if (WebSocketController::Instance)
    WebSocketController::Instance->ListenBuild(buildId);
}

void BuildsController::ListenHeldBuilds() {
  // Taken out of the shared list before the loop, because ListenBuild may append to that list
  // while holding is on.
  std::vector<std::string> held = std::move(_heldListens);
  _heldListens.clear();
  for (const std::string& buildId : held) ListenBuild(buildId);
}

void BuildsController::UpdateBuild(const Build& build) {
  const std::string id = build._id.Text();
  if (id.empty()) {
    eng::Log::Warning("A building record without an id was skipped (type " + build.typeId.Text() + ", owner " +
                      build.owner.Text() + ")");
    return;
  }
  eng::Trace::Line("BuildsController UpdateBuild Start", id);

  bool newRaid = false;
  if (const Build* stored = AllBuilds.Find(id)) {
    // Must be worked out before Store replaces the old record. Only growth counts, such as from 2
    // raids to 3; a building seen for the first time raises no raid event, whatever its list
    // holds.
    newRaid = build.raids.list.size() > stored->raids.list.size();
    // A change of owner counts as a move even on the same spot, while a change of angle alone does
    // not.
    const bool moved = !Same(stored->owner, build.owner) || stored->position.x != build.position.x ||
                       stored->position.y != build.position.y;
    if (moved) {
      // A copy, because stored points at the map's entry, which is overwritten below while the old
      // owner is still needed for the log.
      const Build old = *stored;
      DebugC::Log("Find translated build " + id + " time " + std::to_string(eng::Time::time()), eng::Color::red());
      // At this moment AllBuilds still holds the old record, so listeners should work from the two
      // records they are given.
      OnBuildTranslate.Raise(old, build);
      if (BuildPointAccess* points = BuildPointAccess::Installed())
        points->RemoveBuildAt(old.owner.Text(), old.position.x, old.position.y);
      DebugC::Log("BEFORE AllBuilds[build._id] == build is " + TrueFalse(Same(old.owner, build.owner)),
                  eng::Color::red());
    }
    AllBuilds.Store(id, build);
    if (moved)
      DebugC::Log("AllBuilds[build._id] == build is " + TrueFalse(Same(AllBuilds.Find(id)->owner, build.owner)),
                  eng::Color::red());
  } else {
    AllBuilds.Store(id, build);
    ListenBuild(id);
  }

  // Runs before MergePerks, so its lookups in AllPositivePerks see only lines from earlier merges;
  // a line first delivered by this record plays no effect.
  if (IsPlayer(build.owner)) MergeOwn(build);
  MergePerks(build);

  eng::Trace::Line("BuildsController OnBuildChanged Invoke", id);
  OnBuildChanged.Raise(id);
  // newRaid means the new list is longer than the old one, so it holds at least one raid for
  // GetLastRaid to pick.
  if (newRaid) OnRaidAttack.Raise(build, BuildingExtentions::GetLastRaid(build));
  SendRentAnalytics(build);
  eng::Trace::Line("BuildsController UpdateBuild Finish", id);
}

void BuildsController::MergeOwn(const Build& build) {
  const std::string id = build._id.Text();
  const Build* stored = OnlyMyBuilds.Find(id);
  // The first record of an own building has nothing to be compared with, so it is stored without
  // effects.
  if (!stored) {
    OnlyMyBuilds.Store(id, build);
    ListenBuild(id);
    return;
  }
  const Build old = *stored;
  BuildPointAccess* points = BuildPointAccess::Installed();
  if (old.dwellers.totalActive != build.dwellers.totalActive) {
    eng::Trace::Line("dwellersChanged = true", id);
    const bool income = old.dwellers.totalActive < build.dwellers.totalActive;
    if (points) points->ShowDwellersDeltaEffect(id, income);
  }
  const auto& oldNeeds = old.perksProduce.negative;
  const auto& newNeeds = build.perksProduce.negative;
  // Needs are paired by position, not by id, and only up to the shorter list: with 2 old and 3 new
  // ones, the third plays nothing.
  for (size_t i = 0; i < std::min(oldNeeds.size(), newNeeds.size()); ++i) {
    const Negative& need = newNeeds[i];
    if (need.opponentBuildId.IsSet() && need.opponentPerkCountBought != oldNeeds[i].opponentPerkCountBought &&
        points && AllPositivePerks.Contains(need.opponentPerkId.Text()))
      points->ShowTranslatePerkEffect(id, need.opponentBuildId.Text(), need.opponentPerkId.Text(), false);
  }
  const auto& oldLines = old.perksProduce.positive;
  const auto& newLines = build.perksProduce.positive;
  // The same pairing for the producing side: here the effect takes the line's own id and passes
  // true, where a need passes its opponent's perk id and false. A change of stock in either
  // direction triggers it.
  for (size_t i = 0; i < std::min(oldLines.size(), newLines.size()); ++i) {
    const Positive& line = newLines[i];
    if (line.opponentBuildId.IsSet() && line.producedCount != oldLines[i].producedCount && points &&
        AllPositivePerks.Contains(line._id.Text()))
      points->ShowTranslatePerkEffect(id, line.opponentBuildId.Text(), line._id.Text(), true);
  }
  // Stored after the effects, so during them OnlyMyBuilds still returns the previous record while
  // AllBuilds already has the new one.
  OnlyMyBuilds.Store(id, build);
}

void BuildsController::MergePerks(const Build& build) {
  for (const Positive& line : build.perksProduce.positive) {
    const std::string lineId = line._id.Text();
    if (lineId.empty()) {
      eng::Log::Warning("A produced perk without an id was skipped in building " + build._id.Text());
      continue;
    }
    if (const Positive* stored = AllPositivePerks.Find(lineId)) {
      // A rise from 4 to 6 raises the event once, not once per unit; an equal or lower count
      // raises nothing.
      if (stored->producedCount < line.producedCount) OnPerkProduced.Raise(lineId);
      AllPositivePerks.Store(lineId, line);
    } else {
      AllPositivePerks.Store(lineId, line);
      // A line seen for the first time raises the event even when its count is still 0.
      OnPerkProduced.Raise(lineId);
    }
  }
  for (const Negative& need : build.perksProduce.negative) {
    if (need._id.Text().empty())
      eng::Log::Warning("A needed perk without an id was skipped in building " + build._id.Text());
    else
      AllNegativePerks.Store(need._id.Text(), need);
  }
}

void BuildsController::SendRentAnalytics(const Build& build) {
  if (!IsPlayer(build.owner) || !build.building) return;
  bool ownStreet = false;
  // Only the first street with a matching id decides. A building whose street is not in the list
  // is treated as standing on someone else's street.
  for (const StreetsController::Street& candidate : StreetsController::StreetsResponse.data.streets)
    if (Same(candidate._id, build.location.streetId)) {
      ownStreet = IsPlayer(candidate.owner);
      break;
    }
  if (ownStreet) return;
  // Subtracted in double: a float steps by 128 s at today's server times.
  const double since = static_cast<double>(build.building->start) - LoginController::GetServerEstimatedTimeDouble();
  // The window reaches 20 seconds to either side of the start: a start of 1000 is reported at 1015
  // but not at 1025.
  if (std::fabs(since) < 20.0) AnalyticsManager::SendSimpleEvent("BuildOnRentSuccessed");
}

// A later record with the same id counts as first seen again: it is stored and its channel
// subscribed, with no move, raid or dweller effect.
void BuildsController::RemoveBuild(const std::string& buildId) {
  AllBuilds.Remove(buildId);
  OnlyMyBuilds.Remove(buildId);
}
