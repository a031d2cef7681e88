/*
 * Turns a log entry into a row in two steps. Init writes the times, picks the logo and, for a
 * building event, returns the building's id so that its record can be fetched. OnBuildInfo later
 * uses that record, with the event name and amount Init stored, to write the sentence and set up
 * the jump button. The kBuildEvents table decides which events take the second step and how their
 * sentence is worded.
 */
#include "screens/event_unit.h"

#include <ctime>

#include "core/ui/main_layer_controller.h"
#include "core/ui/second_layer_controller.h"
#include "engine/core/game_object.h"
#include "engine/text/localization.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/builds_catalog_controller.h"
#include "world/build_point.h"
#include "world/cam_mover.h"

namespace {
using Log = UserLogController::LogResponse::Data::Log;

// How an event's sentence is made from the type name t and its localized text x.
enum class Sentence { TypeFirst, TypeFirstWithAmount, Formatted, TypeLast };

struct EventKind {
  const char* name;
  Sentence sentence;
  bool jump;  // the button while the building stands
};

// The events about a building, whose rows fetch its compact record. Every shape carries buildId.
const EventKind kBuildEvents[] = {
    {"build_create", Sentence::TypeFirst, true},
    {"build_cancel", Sentence::TypeFirst, false},
    {"build_connectionlost", Sentence::TypeFirst, true},
    {"build_reward", Sentence::TypeFirst, true},
    {"build_perksell", Sentence::TypeFirstWithAmount, true},
    {"perk_start_positive", Sentence::Formatted, true},
    {"perk_stop_positive", Sentence::TypeFirst, true},
    {"perk_produced_negative", Sentence::TypeFirst, true},
    {"perk_produced_positive_all", Sentence::TypeFirst, true},
    {"dwellers_outdone", Sentence::TypeLast, true},
};

// Null means the event is not about a building. Init then asks for no record, and OnBuildInfo
// leaves the row alone.
const EventKind* FindKind(const std::string& name) {
  for (const EventKind& kind : kBuildEvents)
    if (name == kind.name) return &kind;
  return nullptr;
}

// Reads createdAt as seconds since the epoch and converts it to the device's time zone.
std::string LocalText(int64_t createdAt, const char* format) {
  const std::time_t t = static_cast<std::time_t>(createdAt);
  std::tm local{};
  localtime_r(&t, &local);
  char text[64];
  // strftime returns 0 when the text does not fit, and the buffer must not be read then, so the
  // result is empty.
  return std::strftime(text, sizeof text, format, &local) ? text : "";
}
}  // namespace

bool EventUnit::EventLogo::CheckAndChange(const std::string& name) const {
  if (_name != name) return false;
  if (_image) {
    _image->SetSprite(_sprite);
    _image->SetColor(_color);
  }
  return true;
}

std::string EventUnit::DateText(int64_t createdAt) { return LocalText(createdAt, "%x"); }
std::string EventUnit::TimeText(int64_t createdAt) { return LocalText(createdAt, "%H:%M"); }

std::optional<std::string> EventUnit::Init(const Log& eventLog) {
  if (_dataTextArea) _dataTextArea->SetText(DateText(eventLog.createdAt));
  if (_timeTextArea) _timeTextArea->SetText(TimeText(eventLog.createdAt));
  bool matched = false;
  // The call stands left of the || so that it runs for each logo, even after a match. With the
  // operands swapped, later logos of the same name would keep their old sprite and colour.
  for (const EventLogo& logo : _logos) matched = logo.CheckAndChange(eventLog.eventName) || matched;
  if (!matched) {
    gameObject()->SetActive(false);
    return std::nullopt;
  }
  _eventName = eventLog.eventName;
  // A rating change has a fixed sentence and no building to jump to, so the row is finished here.
  if (_eventName == "user_topchange_up" || _eventName == "user_topchange_down") {
    if (_infoTextArea) _infoTextArea->SetText(eng::Localization::Get("Events_user_topchange"));
    if (_useButton) _useButton->gameObject()->SetActive(false);
    return std::nullopt;
  }
  if (!FindKind(_eventName)) return std::nullopt;
  Log::PerkBuySellData data;  // the widest shape: buildId, and the amount of a sale
  // Without a building id there is no record to ask for, so the row stays without its building
  // sentence.
  if (!eventLog.ReadData(data) || data.buildId.empty()) return std::nullopt;
  _amount = data.amount;
  return data.buildId;
}

void EventUnit::OnBuildInfo(const BuildMiniInfo& info) {
  const EventKind* kind = FindKind(_eventName);
  // A type that the catalog does not know leaves the sentence and the button as they were.
  const auto* type = BuildsCatalogController::AllBuilds.Find(info.typeId);
  if (!kind || !type) return;
  const std::string name = type->name.Text();
  const std::string text = eng::Localization::Get(std::string("Events_") + kind->name);
  std::string sentence;
  switch (kind->sentence) {
    case Sentence::TypeFirst: sentence = name + text; break;
    case Sentence::TypeFirstWithAmount: sentence = name + text + std::to_string(_amount); break;
    // Here the type name is passed to the localized text as an argument, so the translation
    // decides where it stands.
    case Sentence::Formatted: sentence = eng::Localization::Get(std::string("Events_") + kind->name, name); break;
    case Sentence::TypeLast: sentence = text + name + "."; break;
  }
  if (_infoTextArea) _infoTextArea->SetText(sentence);
  // The x coordinate is optional and must be tested for presence, since 0 is a valid position. A
  // missing y counts as 0.
  BuildPoint* point = info.pos.x ? BuildPoint::GetBuildPointByOwnerAndPos(info.owner, *info.pos.x, info.pos.y.value_or(0))
                                 : nullptr;
  _point = point;
  if (!_useButton) return;
  const bool shown = point && kind->jump;
  _useButton->gameObject()->SetActive(shown);
  if (!shown) return;
  // A second record for the same row would otherwise add another listener, and one click would
  // jump twice.
  _useButton->onClick.RemoveAllListeners();
  _useButton->onClick.AddListener([this] { Jump(); });
}

// The building may be gone by the time of the click, so the handle is tested again. The windows
// still switch then, only the camera stays where it is.
void EventUnit::Jump() const {
  if (_point && CamMover::Instance && CamMover::Instance->GetOrigin())
    CamMover::Instance->GetOrigin()->SetPosition(_point->transform()->position());
  SecondLayerController::HideWindow();
  MainLayerController::ShowWindow("MainHUD");
}
