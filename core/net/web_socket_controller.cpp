/*
 * Receives the game's realtime events and passes them on to the controllers and static events of
 * the game. A login response triggers the subscriptions for the profile, ads, region and user
 * events, while buildings, rating changes and debug output are subscribed through their own Listen
 * methods. Update dispatches what has arrived; a handler then typically cuts the payload out of
 * the frame, reads it as a record and forwards it. Awake has to create the client before anything
 * subscribes or Update runs.
 */
#include "core/net/web_socket_controller.h"

#include <algorithm>

#include "admin/action_debug.h"
#include "core/account/login_controller.h"
#include "core/util/debug_c.h"
#include "engine/core/log.h"
#include "engine/json/json_read.h"
#include "game/build_point_access.h"
#include "game/streets_controller.h"

namespace {

// Reads text as T; a text that is no object or whose fields have other shapes logs what and drops it.
template <class T>
bool ReadMessage(const std::string& text, T& record, const std::string& what) {
  eng::json::ReadResult read = eng::json::Read(text, record);
  // Stricter than a plain read: one field of the wrong shape rejects the whole message, so that a
  // default never replaces a good value in the game state. After false the record may be partly
  // filled and must not be used.
  if (read.ok && read.clean) return true;
  eng::Log::Error("Socket " + what + " unreadable: " + (read.error.empty() ? "not a JSON object" : read.error) +
                  ", payload: " + text);
  return false;
}

bool HasId(const WebSocketController::Build& build, const std::string& what) {
  // A record can be read without any problem and still carry an empty id, hence this check of its
  // own before a building is stored.
  if (build._id.IsSet() && !build._id.Text().empty()) return true;
  eng::Log::Error("Socket " + what + " without a building id");
  return false;
}

}  // namespace

bool WebSocketController::CutPayload(const std::string& frame, const std::string& name, std::string& payload) {
  const std::string head = "[\"" + name + "\",";
  // The two extra characters are at least one of payload and the closing bracket. The size test
  // comes first, so back() is never called on an empty frame.
  if (frame.size() < head.size() + 2 || frame.compare(0, head.size(), head) != 0 || frame.back() != ']') {
    eng::Log::Error("Socket frame of " + name + " unreadable: " + frame);
    return false;
  }
  // For the name "u1" the frame ["u1",{"a":1}] has 14 characters; 14 - 2 - 5 = 7 of them are taken
  // from index 6, giving {"a":1}.
  payload = frame.substr(name.size() + 4, frame.size() - name.size() - 5);
  return true;
}

void WebSocketController::Awake() {
  _socketComponent = std::make_unique<eng::SocketIoClient>(eng::SocketIoClient::Options::FromSettings());
}

void WebSocketController::OnEnable() {
  Instance = this;
  // These run again on each later login response; Subscribe ignores a pair of channel and handler
  // it already knows, so only changed ids add subscriptions. All four are added under this, the
  // key that OnDisable passes to Remove.
  LoginController::OnLoginResponseGetted.Add(this, [this] { ListenUser(); });
  LoginController::OnLoginResponseGetted.Add(this, [this] { ListenAds(); });
  LoginController::OnLoginResponseGetted.Add(this, [this] { ListenRegion(); });
  LoginController::OnLoginResponseGetted.Add(this, [this] { ListenUserEvents(); });
}

void WebSocketController::OnDisable() {
  // Leaves Instance alone when another controller has already put itself there.
  if (Instance == this) Instance = nullptr;
  LoginController::OnLoginResponseGetted.Remove(this);
}

// Events wait in the client until this call, and the channel handlers run inside it.
void WebSocketController::Update() { _socketComponent->Dispatch(); }

bool WebSocketController::IsConnected() const { return _socketComponent->IsConnected(); }

void WebSocketController::Subscribe(const std::string& channel, Handler handler) {
  if (channel.empty()) {
    eng::Log::Warning("No subscription to a channel without a name");
    return;
  }
  std::vector<Handler>& handlers = _subscribed[channel];
  // Duplicates are judged by channel and handler together, so one channel can carry several
  // handlers: ListenDebug puts DebugHandler on the region channel beside RegionHandler. Handlers
  // are member pointers, which can be compared, unlike std::function.
  if (std::find(handlers.begin(), handlers.end(), handler) != handlers.end()) return;
  handlers.push_back(handler);
  _socketComponent->ProtectedOn(channel, [this, channel, handler](const std::string& frame) {
    (this->*handler)(channel, frame);
  });
}

// The bare user id is the profile channel, and suffixes form the others: the id 42 gives 42,
// 42_ads, 42_events and 42_topChanges. The id is read at the time of the call, so the login data
// must be in place before.
void WebSocketController::ListenUser() { Subscribe(LoginController::GetUserId(), &WebSocketController::UserHandler); }

void WebSocketController::ListenAds() {
  Subscribe(LoginController::GetUserId() + "_ads", &WebSocketController::AdsHandler);
}

void WebSocketController::ListenRegion() {
  const std::string regionId = LoginController::LoginResponse.data.regionId;
  DebugC::Log(regionId + " ListenRegion");
  Subscribe(regionId, &WebSocketController::RegionHandler);
}

void WebSocketController::ListenUserEvents() {
  const std::string channel = LoginController::GetUserId() + "_events";
  DebugC::Log(channel);
  Subscribe(channel, &WebSocketController::UserEventsHandler);
}

void WebSocketController::ListenBuild(const std::string& buildInastanceId) {
  if (buildInastanceId.empty()) {
    eng::Log::Warning("No subscription to a building without an id");
    return;
  }
  // Tested here although Subscribe would drop the repeat as well, because Subscribe does so
  // silently and this logs it.
  if (_listenedBuildIds.contains(buildInastanceId)) {
    eng::Log::Warning("Try to listen twice, build : " + buildInastanceId);
    return;
  }
  Subscribe(buildInastanceId, &WebSocketController::BuildHandler);
  // The list keeps the order of subscription and the set serves the lookup above; add to both
  // together.
  _alreadyListenedBuilds.push_back(buildInastanceId);
  _listenedBuildIds.insert(buildInastanceId);
}

void WebSocketController::ListenTopChanges() {
  Subscribe(LoginController::GetUserId() + "_topChanges", &WebSocketController::TopChangesHandler);
}

void WebSocketController::ListenDebug() {
  Subscribe(LoginController::LoginResponse.data.regionId, &WebSocketController::DebugHandler);
  Subscribe(LoginController::GetUserId() + "_events", &WebSocketController::DebugHandler);
  Subscribe(LoginController::GetUserId() + "_ads", &WebSocketController::DebugHandler);
}

void WebSocketController::UserHandler(const std::string& channel, const std::string& frame) {
  std::string payload;
  if (!CutPayload(frame, channel, payload)) return;
  LoginController::Response::Data data;
  if (!ReadMessage(payload, data, "profile")) return;
  // A profile can parse and still lack its id; it is dropped before it reaches the login data.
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
  // The message is read only to check its shape; the event raised afterwards carries none of its
  // content.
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
  // The payload is read twice: first for the event name alone, then in the matching branch as the
  // full record of that kind.
  SimpleEventType type;
  if (!ReadMessage(payload, type, "region message")) return;
  const std::string event = type.event.Text();
  // buildDestroy belongs here because it carries a building record to update; the building is
  // removed only on buildDestroyDone.
  if (event == "newBuild" || event == "newBuildDone" || event == "buildDestroy") {
    NewBuildMessage message;
    if (ReadMessage(payload, message, event) && HasId(message.data.buildData, event))
      AddNewBuild(message.data.buildData);
  } else if (event == "buildPerkConnection" || event == "buildPerkConnectionRemove") {
    // Alliance changes arrive with the buildings' own records.
  } else if (event == "buildDestroyDone") {
    BuildDestroyDoneMessage message;
    if (!ReadMessage(payload, message, event)) return;
    if (message.data.buildId.Text().empty()) {
      eng::Log::Error("Socket buildDestroyDone without a building id");
      return;
    }
    DestroyBuild(message.data.buildId.Text());
  } else if (event == "dayEnd") {
    DebugC::Log("dayEnd");
  } else if (event == "newUser") {
    // Nothing to do: the new player's street comes with the next street list.
  } else if (event == "newBuildOrder") {
    DebugC::Log("renpPriceChangedSocket");
    NewBuildOrderResponse message;
    if (!ReadMessage(payload, message, event)) return;
    const Build& build = message.data.buildData;
    // Raises the same event as a rentOrder on the user's channel, but takes the street and the
    // coordinates from the building record, as this message has no such fields of its own at the
    // top of its data.
    RentOrderEventResponse::OnOrderCreate.Raise(build.location.streetId.Text(), build.position.x, build.position.y);
  } else if (event == "rentPrice") {
    DebugC::Log("renpPriceChangedSocket");
    RentPriceResponse message;
    if (!ReadMessage(payload, message, event)) return;
    StreetsController::SetRentPrice(message.data.streetId.Text(), message.data.x, message.data.y, message.data.rent);
  } else {
    // Whatever matches no name above is taken for a region record. A new kind of region event
    // therefore needs a branch before this one, or it is read as a region's time and day length.
    RegionMessage message;
    if (!ReadMessage(payload, message, "region record")) return;
    RegionsController::SetRegionTimeAndDuration(message._id.Text(), message.day.time, message.day.duration);
  }
}

namespace {

// T supplies both the shape of the message and the static event to raise, so a new user event
// needs a record type with its own OnGetSocket. Listeners are not called when the message cannot
// be read.
template <class T>
void RaiseUserEvent(const std::string& payload, const std::string& event) {
  T message;
  if (ReadMessage(payload, message, event)) T::OnGetSocket.Raise(message);
}

}  // namespace

void WebSocketController::UserEventsHandler(const std::string& channel, const std::string& frame) {
  DebugC::Log("USER EVENT");
  DebugC::Log(frame);
  std::string payload;
  if (!CutPayload(frame, channel, payload)) return;
  SimpleEventType type;
  eng::json::ReadResult read = eng::json::Read(payload, type);
  if (!read.ok || !read.clean) {
    eng::Log::Error("USER EVENT Deserialize failed, target: " + payload);
    return;
  }
  const std::string event = type.event.Text();
  if (event == "raidOrderCreate") {
    RaiseUserEvent<RaidOrderCreateEventResponse>(payload, event);
  } else if (event == "raidOrderCancel") {
    RaiseUserEvent<RaidOrderCancelEventResponse>(payload, event);
  } else if (event == "raidOrderApply") {
    RaiseUserEvent<RaidOrderApplyEventResponse>(payload, event);
  } else if (event == "racketApply") {
    eng::Log::Info(payload);
    RaiseUserEvent<RacketApplyEventResponse>(payload, event);
  } else if (event == "racketList") {
    eng::Log::Info(payload);
    RaiseUserEvent<RacketListOpenEventResponse>(payload, event);
  } else if (event == "rentOrder" || event == "rentOrderApply") {
    eng::Log::Info(payload);
    eng::Log::Info(event == "rentOrder" ? "rentOrder socket" : "rentOrderApply  socket");
    RentOrderEventResponse message;
    if (!ReadMessage(payload, message, event)) return;
    // Both names share one record and differ only in the event raised. The reference matters: a
    // copy would not be the static event that listeners joined.
    auto& raise = event == "rentOrder" ? RentOrderEventResponse::OnOrderCreate : RentOrderEventResponse::OnOrderApply;
    raise.Raise(message.data.streetId.Text(), message.data.x, message.data.y);
  } else {
    // Unlike on the region channel, an unknown name has no fallback record here and is only
    // logged.
    eng::Log::Error("I dont know this event:");
    eng::Log::Error(payload);
  }
}

void WebSocketController::AddNewBuild(const Build& newBuild) {
  ActionDebug::DebugBuild("Socket UpdateBuild", newBuild._id.Text());
  // New and changed buildings take this same path, so a repeated message for one id is an update
  // too.
  BuildsController::UpdateBuild(newBuild);
}

void WebSocketController::DestroyBuild(const std::string& buildId) {
  ActionDebug::DebugBuild("Socket DestroyBuild", buildId);
  // Installed() can return null; the point step is then skipped and the building is still removed
  // from BuildsController.
  if (BuildPointAccess* points = BuildPointAccess::Installed()) points->RemoveBuildOf(buildId);
  BuildsController::RemoveBuild(buildId);
}
