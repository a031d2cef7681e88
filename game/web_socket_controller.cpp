/*
 * Subscribes to the player's channels and turns incoming frames into cache updates and events.
 * OnEnable ties four of the subscriptions to the login response, because the channel names are
 * built from its user id and region id. Apart from the ads and debug handlers, which just log, a
 * channel handler cuts the payload out of the frame, reads it and drops it when either step fails.
 * Region and user event messages are read twice: first for the event name, which picks a handler
 * from a table, then by that handler into its own message type.
 */
#include "game/web_socket_controller.h"

#include <string_view>
#include <unordered_map>

#include "core/account/login_controller.h"
#include "core/util/debug_c.h"
#include "engine/core/log.h"
#include "engine/core/trace.h"
#include "game/build_point_access.h"
#include "game/streets_controller.h"

namespace {

using W = WebSocketController;
// Handles the payload of one named event.
using EventHandler = void (*)(W& socket, const std::string& payload, const std::string& event);
using EventTable = std::unordered_map<std::string_view, EventHandler>;

// An id that is set but empty counts as missing too. MergeBuild and BuildHandler then drop the
// record before it reaches BuildsController.
bool HasId(const W::Build& build, const std::string& what) {
  if (build._id.IsSet() && !build._id.Text().empty()) return true;
  eng::Log::Error("Socket " + what + " without a building id");
  return false;
}

// Marks an event as known without acting on it. Without a table entry RegionHandler would pass the
// message to RegionRecord, which would read it as a region record.
void Ignore(W&, const std::string&, const std::string&) {}

// "buildDestroy" also just merges the record it carries; the building is removed when
// "buildDestroyDone" arrives.
void MergeBuild(W& socket, const std::string& payload, const std::string& event) {
  W::NewBuildMessage message;
  if (W::ReadMessage(payload, message, event) && HasId(message.data.buildData, event))
    socket.AddNewBuild(message.data.buildData);
}

void DestroyBuild(W& socket, const std::string& payload, const std::string& event) {
  W::BuildDestroyDoneMessage message;
  if (!W::ReadMessage(payload, message, event)) return;
  if (message.data.buildId.Text().empty()) {
    eng::Log::Error("Socket buildDestroyDone without a building id");
    return;
  }
  socket.DestroyBuild(message.data.buildId.Text());
}

void NewBuildOrder(W&, const std::string& payload, const std::string& event) {
  DebugC::Log("renpPriceChangedSocket");
  W::NewBuildOrderResponse message;
  if (!W::ReadMessage(payload, message, event)) return;
  const W::Build& build = message.data.buildData;
  // The same event that "rentOrder" raises on the user channel, here with the street and position
  // taken from the building's record.
  W::RentOrderEventResponse::OnOrderCreate.Raise(build.location.streetId.Text(), build.position.x, build.position.y);
}

void RentPrice(W&, const std::string& payload, const std::string& event) {
  DebugC::Log("renpPriceChangedSocket");
  W::RentPriceResponse message;
  if (!W::ReadMessage(payload, message, event)) return;
  // The argument order picks the overload that writes a pushed price into the cache; the overload
  // that starts with the price would send a request to the server.
  StreetsController::SetRentPrice(message.data.streetId.Text(), message.data.x, message.data.y, message.data.rent);
}

// Any other region message is a region record.
void RegionRecord(const std::string& payload) {
  // A named event that kRegionEvents lacks ends up here as well, so a new region event needs a
  // table entry even when nothing is to be done for it.
  W::RegionMessage message;
  if (!W::ReadMessage(payload, message, "region record")) return;
  RegionsController::SetRegionTimeAndDuration(message._id.Text(), message.day.time, message.day.duration);
}

// The keys are views of string literals, which live as long as the program. "newUser" can pass
// empty callbacks because UpdateStreets announces the stored list through OnStreetsResponseGetted.
const EventTable kRegionEvents = {
    {"newBuild", MergeBuild},
    {"newBuildDone", MergeBuild},
    {"buildDestroy", MergeBuild},
    // Alliance changes arrive with the buildings' own records.
    {"buildPerkConnection", Ignore},
    {"buildPerkConnectionRemove", Ignore},
    {"buildDestroyDone", DestroyBuild},
    {"dayEnd", [](W&, const std::string&, const std::string&) { DebugC::Log("dayEnd"); }},
    // A new neighbour's street comes with the street list, which the slots read.
    {"newUser", [](W&, const std::string&, const std::string&) { StreetsController::UpdateStreets({}, {}); }},
    {"newBuildOrder", NewBuildOrder},
    {"rentPrice", RentPrice},
};

// T fixes both the shape that is read and the event that is raised, its static OnGetSocket. A
// payload that cannot be read raises nothing.
template <class T>
void RaiseUserEvent(W&, const std::string& payload, const std::string& event) {
  T message;
  if (W::ReadMessage(payload, message, event)) T::OnGetSocket.Raise(message);
}

template <class T>
void LogAndRaiseUserEvent(W& socket, const std::string& payload, const std::string& event) {
  eng::Log::Info(payload);
  RaiseUserEvent<T>(socket, payload, event);
}

void RentOrder(W&, const std::string& payload, const std::string& event) {
  eng::Log::Info(payload);
  eng::Log::Info(event == "rentOrder" ? "rentOrder socket" : "rentOrderApply  socket");
  W::RentOrderEventResponse message;
  if (!W::ReadMessage(payload, message, event)) return;
  // Bound by reference, so the static event that listeners registered on is raised and not a copy.
  // Every name other than "rentOrder" counts as an apply, which matters if a third event is mapped
  // to this handler.
  auto& raise = event == "rentOrder" ? W::RentOrderEventResponse::OnOrderCreate : W::RentOrderEventResponse::OnOrderApply;
  raise.Raise(message.data.streetId.Text(), message.data.x, message.data.y);
}

const EventTable kUserEvents = {
    {"raidOrderCreate", RaiseUserEvent<W::RaidOrderCreateEventResponse>},
    {"raidOrderCancel", RaiseUserEvent<W::RaidOrderCancelEventResponse>},
    {"raidOrderApply", RaiseUserEvent<W::RaidOrderApplyEventResponse>},
    {"racketApply", LogAndRaiseUserEvent<W::RacketApplyEventResponse>},
    {"racketList", LogAndRaiseUserEvent<W::RacketListOpenEventResponse>},
    {"rentOrder", RentOrder},
    {"rentOrderApply", RentOrder},
};

}  // namespace

void WebSocketController::OnEnable() {
  Instance = this;
  // All four handlers are registered under this, the key that OnDisable passes to Remove. They
  // subscribe again at each login response.
  LoginController::OnLoginResponseGetted.Add(this, [this] { ListenUser(); });
  LoginController::OnLoginResponseGetted.Add(this, [this] { ListenAds(); });
  LoginController::OnLoginResponseGetted.Add(this, [this] { ListenRegion(); });
  LoginController::OnLoginResponseGetted.Add(this, [this] { ListenUserEvents(); });
}

void WebSocketController::OnDisable() {
  // Another controller may have been enabled before this one is disabled; its Instance must then
  // stay.
  if (Instance == this) Instance = nullptr;
  LoginController::OnLoginResponseGetted.Remove(this);
}

void WebSocketController::Listen(const std::string& channel, std::string_view name, ChannelHandler handler) {
  // The lambda keeps this, so the controller must outlive the subscription.
  Subscribe(channel, name, [this, handler](const std::string& channel, const std::string& frame) {
    (this->*handler)(channel, frame);
  });
}

void WebSocketController::ListenUser() {
  Listen(LoginController::GetUserId(), "user", &WebSocketController::UserHandler);
}

void WebSocketController::ListenAds() {
  Listen(LoginController::GetUserId() + "_ads", "ads", &WebSocketController::AdsHandler);
}

void WebSocketController::ListenRegion() {
  const std::string regionId = LoginController::LoginResponse.data.regionId;
  DebugC::Log(regionId + " ListenRegion");
  Listen(regionId, "region", &WebSocketController::RegionHandler);
}

void WebSocketController::ListenUserEvents() {
  const std::string channel = LoginController::GetUserId() + "_events";
  DebugC::Log(channel);
  Listen(channel, "userEvents", &WebSocketController::UserEventsHandler);
}

void WebSocketController::ListenBuild(const std::string& buildInastanceId) {
  if (buildInastanceId.empty()) {
    eng::Log::Warning("No subscription to a building without an id");
    return;
  }
  // A second call with the same id ends here, so a building gets one subscription however often it
  // is asked for. The id is recorded in both containers below, which have to stay in step.
  if (_listenedBuildIds.contains(buildInastanceId)) {
    eng::Log::Info("Try to listen twice, build : " + buildInastanceId);
    return;
  }
  Listen(buildInastanceId, "build", &WebSocketController::BuildHandler);
  _alreadyListenedBuilds.push_back(buildInastanceId);
  _listenedBuildIds.insert(buildInastanceId);
}

void WebSocketController::ListenTopChanges() {
  Listen(LoginController::GetUserId() + "_topChanges", "topChanges", &WebSocketController::TopChangesHandler);
}

void WebSocketController::ListenDebug() {
  // These are the channels of ListenRegion, ListenUserEvents and ListenAds, but DebugHandler logs
  // the whole frame and cuts or reads nothing.
  Listen(LoginController::LoginResponse.data.regionId, "debug", &WebSocketController::DebugHandler);
  Listen(LoginController::GetUserId() + "_events", "debug", &WebSocketController::DebugHandler);
  Listen(LoginController::GetUserId() + "_ads", "debug", &WebSocketController::DebugHandler);
}

void WebSocketController::UserHandler(const std::string& channel, const std::string& frame) {
  std::string payload;
  if (!CutPayload(frame, channel, payload)) return;
  LoginController::Response::Data data;
  if (!ReadMessage(payload, data, "profile")) return;
  // A payload can be read without error and still lack the id; such a profile must not replace the
  // login data.
  if (data._id.empty()) {
    eng::Log::Error("Socket profile without a user id dropped");
    return;
  }
  LoginController::SetLoginResponseDataTokenProtect(data);
}

void WebSocketController::AdsHandler([[maybe_unused]] const std::string& channel, const std::string& frame) {
  eng::Log::Info(frame);
}

void WebSocketController::TopChangesHandler(const std::string& channel, const std::string& frame) {
  std::string payload;
  if (!CutPayload(frame, channel, payload)) return;
  TopChangesMessage message;
  // The message only has to be readable. Its content is not passed on: OnRatingChanged tells
  // listeners just that something changed.
  if (!ReadMessage(payload, message, "rating change")) return;
  LoginController::OnRatingChanged.Raise();
}

void WebSocketController::DebugHandler(const std::string& channel, const std::string& frame) {
  DebugC::Log("Socket " + channel + ": " + frame);
}

void WebSocketController::BuildHandler(const std::string& channel, const std::string& frame) {
  std::string payload;
  if (!CutPayload(frame, channel, payload)) return;
  Build build;
  if (!ReadMessage(payload, build, "building") || !HasId(build, "building")) return;
  AddNewBuild(build);
}

void WebSocketController::RegionHandler(const std::string& channel, const std::string& frame) {
  std::string payload;
  if (!CutPayload(frame, channel, payload)) return;
  SimpleEventType type;
  // This first read takes the event name alone. For "rentPrice" the table then leads to RentPrice,
  // which reads the same payload in full and hands the price to StreetsController.
  if (!ReadMessage(payload, type, "region message")) return;
  const std::string event = type.event.Text();
  if (auto handler = kRegionEvents.find(event); handler != kRegionEvents.end())
    handler->second(*this, payload, event);
  else
    RegionRecord(payload);
}

void WebSocketController::UserEventsHandler(const std::string& channel, const std::string& frame) {
  DebugC::Log("USER EVENT");
  DebugC::Log(frame);
  std::string payload;
  if (!CutPayload(frame, channel, payload)) return;
  SimpleEventType type;
  // Read directly instead of through ReadMessage, so that a failure is logged together with the
  // payload. Problems in a read that succeeded are reported by LogOddFields and do not stop the
  // event.
  eng::json::ReadResult read = eng::json::Read(payload, type);
  if (!read.ok) {
    eng::Log::Error("USER EVENT Deserialize failed, target: " + payload);
    return;
  }
  LogOddFields("user event", read.problems);
  const std::string event = type.event.Text();
  if (auto handler = kUserEvents.find(event); handler != kUserEvents.end()) {
    handler->second(*this, payload, event);
    return;
  }
  // Unlike the region channel, this one has no fallback record: an event outside kUserEvents is
  // logged and dropped.
  eng::Log::Error("I dont know this event:");
  eng::Log::Error(payload);
}

void WebSocketController::AddNewBuild(const Build& newBuild) {
  eng::Trace::Line("Socket UpdateBuild", newBuild._id.Text());
  BuildsController::UpdateBuild(newBuild);
}

void WebSocketController::DestroyBuild(const std::string& buildId) {
  eng::Trace::Line("Socket DestroyBuild", buildId);
  // Installed can return null, and then just the record is removed. Otherwise the build point is
  // cleared first, while BuildsController still has the building.
  if (BuildPointAccess* points = BuildPointAccess::Installed()) points->RemoveBuildOf(buildId);
  BuildsController::RemoveBuild(buildId);
}
