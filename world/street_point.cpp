/*
 * Grows a city slot's street by switching on its road segments one after another, and answers
 * lookups over the slots now enabled. Init binds a server street, either called from outside or
 * through BindListedStreet when the streets response arrives, and fills the segment and build
 * point lists that everything else walks. Growth then runs as coroutines: the automatic one while
 * no free point is left, the requested one beside a segment already open. Both activate a segment
 * first and let frames pass before crossroads and vehicle paths are worked out again.
 */
#include "world/street_point.h"

#include <algorithm>

#include "ambience/vehicle_path_controller.h"
#include "core/account/login_controller.h"
#include "core/account/network_controller.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "game/builds_controller.h"
#include "game/streets_controller.h"
#include "world/city_in_making.h"
#include "world/cross_road_controller.h"
#include "world/street_player_name.h"
#include "world/team_color_controller.h"
#include "world/test_border_creator.h"

namespace {
void CalculatePaths() {
  if (VehiclePathController::Instance) VehiclePathController::Instance->CalculatePaths();
}
}  // namespace

StreetPoint* StreetPoint::GetStreetPointServerId(const std::string& streetId) {
  for (StreetPoint* s : StreetPoints)
    if (s->StreetId == streetId) return s;
  return nullptr;
}

StreetPoint* StreetPoint::GetStreetPointById(int id) {
  for (StreetPoint* s : StreetPoints)
    if (s->_id == id) return s;
  return nullptr;
}

StreetPoint* StreetPoint::GetStreetPointByOwner(const std::string& ownerId) {
  for (StreetPoint* s : StreetPoints)
    if (s->_ownerId == ownerId) return s;
  eng::Log::Error("There is no street " + ownerId);
  return nullptr;
}

bool StreetPoint::IsPlayerOwner() const { return _ownerId == LoginController::GetUserId(); }

// Compares squared distances, which order the same way without the root. Closed segments compete
// too; on a tie the earlier one wins, and before Init the result is null.
SegmentPoint* StreetPoint::GetClosest(eng::Vector3 position) const {
  SegmentPoint* best = nullptr;
  float bestDistance = 0;
  for (SegmentPoint* segment : _segmentPoints) {
    if (!segment) continue;
    float d = (segment->transform()->position() - position).sqrMagnitude();
    if (!best || d < bestDistance) {
      best = segment;
      bestDistance = d;
    }
  }
  return best;
}

std::vector<SquareZone*> StreetPoint::GetSquareZones() const {
  std::vector<SquareZone*> out;
  for (SegmentPoint* segment : _segmentPoints)
    if (segment)
      for (SquareZone* zone : segment->GetSquareZones()) out.push_back(zone);
  return out;
}

bool StreetPoint::IsOpen(const SegmentPoint* segment) { return segment && segment->isActiveAndEnabled(); }

// An open segment counts only if at least one of its build points has its own object switched on.
int StreetPoint::GetOpenedSegmentsCount() const {
  int count = 0;
  for (SegmentPoint* segment : _segmentPoints) {
    if (!IsOpen(segment)) continue;
    const auto& points = segment->GetBuildPoints();
    if (std::any_of(points.begin(), points.end(), [](BuildPoint* p) { return p->gameObject()->activeSelf(); })) ++count;
  }
  return count;
}

// Takes the segments laid ahead, or lays them now. The build points are collected after that,
// because they sit under the segments, and inactive ones are included since the segments start
// closed. A point's number is its place in this list.
void StreetPoint::Init(const std::string& ownerId, const std::string& streetId) {
  _ownerId = ownerId;
  StreetId = streetId;
  LaySegments();
  _segmentPoints = std::move(*_laidSegments);
  _laidSegments.reset();
  for (const SegmentPoint* segment : _segmentPoints)
    if (!segment) eng::Log::Error("There is no SegmentPoint component in Roads/Segment");
  _buildPoints = gameObject()->GetComponentsInChildren<BuildPoint>(true);
  BuildPointCount = static_cast<int>(_buildPoints.size());
  for (int i = 0; i < BuildPointCount; ++i) _buildPoints[i]->Init(_id, i, ownerId);
}

void StreetPoint::LaySegments() {
  // The optional itself marks the segments as laid, so a slot without spawn points also counts as
  // done. Init resets it after taking them.
  if (_laidSegments) return;
  const eng::Template* segmentTemplate = eng::Resources::Load(SegmentTemplate);
  std::vector<SegmentPoint*> laid;
  for (eng::Transform* spawn : spawnPoints) {
    SegmentPoint* segment = nullptr;
    if (segmentTemplate) {
      eng::GameObject* go = eng::Instantiate(*segmentTemplate, transform());
      go->transform()->SetRotation(spawn->rotation());
      go->transform()->SetPosition(spawn->position());
      segment = go->GetComponent<SegmentPoint>();
    }
    // A null is stored as well when the template or its component is absent, so segment i still
    // belongs to spawn point i. The other methods therefore test each entry.
    laid.push_back(segment);
  }
  _laidSegments = std::move(laid);
}

void StreetPoint::OpenAnotherSegment(const BuildPoint* buildPoint) {
  if (buildPoint && (_buildPoints.empty() || std::find(_buildPoints.begin(), _buildPoints.end(), buildPoint) == _buildPoints.end()))
    return;
  // The running growth is stopped first, so two of them never open segments for the same shortage.
  StopCoroutine(_openingAnotherSegment);
  _openingAnotherSegment = StartCoroutine(OpeningAnotherSegment(true));
}

// Each pass opens at most one segment, so as many passes as segments are enough. With segments 0,
// 10 and 20 away from segment 0 and all closed, the first pass opens segment 0 itself, the second
// the one at 10, and it stops as soon as a free point appears. Unlike OpenChosen it raises no
// street-lengthened event.
eng::Task StreetPoint::OpeningAnotherSegment(bool isCheckingCrossRoads) {
  for (size_t j = 0; j < _segmentPoints.size(); ++j) {
    bool roomLeft = std::any_of(_buildPoints.begin(), _buildPoints.end(),
                                [](BuildPoint* p) { return p->isActiveAndEnabled() && p->IsEmpty(false); });
    if (roomLeft) co_return;
    SegmentPoint* first = _segmentPoints.front();
    SegmentPoint* nearest = nullptr;
    float nearestDistance = 0;
    for (SegmentPoint* segment : _segmentPoints) {
      // Distances are measured from segment 0; if that entry is null nothing is chosen and the
      // growth ends.
      if (!segment || !first || segment->gameObject()->activeSelf()) continue;
      float d = eng::Vector3::Distance(segment->transform()->position(), first->transform()->position());
      if (!nearest || d < nearestDistance) {
        nearest = segment;
        nearestDistance = d;
      }
    }
    if (!nearest) co_return;
    nearest->gameObject()->SetActive(true);
    // Frames pass between the activation and both the crossroads check and the next search for a
    // free point.
    co_await eng::NextFrame();
    co_await eng::NextFrame();
    if (isCheckingCrossRoads) {
      if (!CityInMaking::now()) CrossRoadController::CheckAll();
      co_await eng::NextFrame();
    }
    if (!CityInMaking::now() && VehiclePathController::Instance) VehiclePathController::Instance->CalculatePathsAtFrameEnd();
  }
}

// Shares its handle with OpenNextSegment, so a new request of either kind replaces the one still
// running.
void StreetPoint::OpenSegment(bool isNext) {
  StopCoroutine(_openingSegment);
  _openingSegment = StartCoroutine(OpeningSegment(isNext));
}

void StreetPoint::OpenNextSegment() {
  StopCoroutine(_openingSegment);
  _openingSegment = StartCoroutine(OpeningNextSegment());
}

// Takes the first closed segment in list order, whether or not it adjoins an open one.
eng::Task StreetPoint::OpeningNextSegment() {
  for (SegmentPoint* segment : _segmentPoints)
    if (segment && !segment->gameObject()->activeSelf()) {
      co_await OpenChosen(segment);
      co_return;
    }
}

// Looks for a closed segment beside an open one, upwards for next and downwards otherwise. With
// segments 1 and 2 open out of five, next gives 3 and the other way gives 0.
eng::Task StreetPoint::OpeningSegment(bool isNext) {
  // Signed on purpose: with no segments count - 2 is -2 and neither loop runs, where an unsigned
  // size would wrap round.
  int count = static_cast<int>(_segmentPoints.size());
  SegmentPoint* chosen = nullptr;
  if (isNext) {
    for (int i = 0; i <= count - 2 && !chosen; ++i)
      if (IsOpen(_segmentPoints[i]) && _segmentPoints[i + 1] && !_segmentPoints[i + 1]->gameObject()->activeSelf())
        chosen = _segmentPoints[i + 1];
  } else {
    for (int i = count - 2; i >= 0 && !chosen; --i)
      if (IsOpen(_segmentPoints[i + 1]) && _segmentPoints[i] && !_segmentPoints[i]->gameObject()->activeSelf())
        chosen = _segmentPoints[i];
  }
  if (chosen) co_await OpenChosen(chosen);
}

// The listeners are told last, once crossroads and paths include the new segment.
// TeamColorController redraws its outlines on OnAnyStreetLongered.
eng::Task StreetPoint::OpenChosen(SegmentPoint* segment) {
  segment->gameObject()->SetActive(true);
  co_await eng::NextFrame();
  CrossRoadController::CheckAll();
  co_await eng::NextFrame();
  CalculatePaths();
  HideStreetLongers();
  // Points of segments still closed have no outline to check.
  for (BuildPoint* point : _buildPoints)
    if (point->isActiveAndEnabled()) point->StartCoroutine(point->CheckOutlineAfterFrame());
  OnStreetLongered.Raise();
  OnAnyStreetLongered.Raise();
  if (OnStreetLongeredCallback) OnStreetLongeredCallback(_id);
  TestBorderCreator::CheckAll();
}

// Uses the same neighbour tests as OpeningSegment, but puts the control on the open segment of the
// pair, at most one each way. With 1 and 2 open out of five, segment 2 shows the forward one and
// segment 1 the back one.
void StreetPoint::ShowStreetLongers() {
  int count = static_cast<int>(_segmentPoints.size());
  for (int i = 0; i <= count - 2; ++i)
    if (IsOpen(_segmentPoints[i]) && _segmentPoints[i + 1] && !_segmentPoints[i + 1]->gameObject()->activeSelf()) {
      _segmentPoints[i]->ShowForwardLonger();
      break;
    }
  for (int i = count - 2; i >= 0; --i)
    if (IsOpen(_segmentPoints[i + 1]) && _segmentPoints[i] && !_segmentPoints[i]->gameObject()->activeSelf()) {
      _segmentPoints[i + 1]->ShowBackLonger();
      break;
    }
}

void StreetPoint::HideStreetLongers() {
  for (SegmentPoint* segment : _segmentPoints)
    if (segment) segment->HideLongers();
}

void StreetPoint::BindListedStreet() {
  // The start-up binds the streets of its own list.
  if (!NetworkController::IsAlreadyInit() || !StreetId.empty()) return;
  const auto& streets = StreetsController::StreetsResponse.data.streets;
  auto street = std::find_if(streets.begin(), streets.end(), [this](const auto& s) { return s.position.x == _id; });
  if (street == streets.end()) return;
  eng::Log::Info("Street " + street->_id.Text() + " of " + street->owner.Text() + " shown in slot " + std::to_string(_id));
  // Must come before the search below, which compares with the StreetId set here and then offers
  // the buildings to the points gathered here.
  Init(street->owner.Text(), street->_id.Text());
  // A point's placement may change the map: its ids are taken first.
  std::vector<std::string> onStreet;
  for (const auto& [id, build] : BuildsController::AllBuilds)
    if (build.location.streetId.Text() == StreetId) onStreet.push_back(id);
  for (const std::string& id : onStreet)
    for (BuildPoint* point : _buildPoints)
      if (BuildsController::AllBuilds.Contains(id)) point->CheckAndBuild(id);
  // Growth starts after the buildings are placed, so the points they take no longer count as free.
  StopCoroutine(_openingAnotherSegment);
  _openingAnotherSegment = StartCoroutine(ShowingListedStreet());
}

// Labels and colours wait for the growth to end, so they are refreshed for the segments it opened.
eng::Task StreetPoint::ShowingListedStreet() {
  co_await OpeningAnotherSegment(true);
  for (StreetPlayerName* label : gameObject()->GetComponentsInChildren<StreetPlayerName>(true)) label->UpdateTextAndIcon();
  if (TeamColorController::Instance) TeamColorController::Instance->UpdateOutlinesAndBuildingsColors();
}

// The search keeps a slot from being listed twice, which would repeat it for everyone walking
// StreetPoints.
void StreetPoint::OnEnable() {
  if (std::find(StreetPoints.begin(), StreetPoints.end(), this) == StreetPoints.end()) StreetPoints.push_back(this);
  StreetsController::OnStreetsResponseGetted.Add(this, [this] { BindListedStreet(); });
}

void StreetPoint::OnDisable() {
  std::erase(StreetPoints, this);
  StreetsController::OnStreetsResponseGetted.Remove(this);
}
