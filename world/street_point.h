#pragma once
// A street slot of the city: bound to the server street whose position x equals its id, it lays one road
// segment at each of its spawn points and opens them as the street grows.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/task.h"
#include "engine/math/color.h"
#include "world/build_point.h"
#include "world/segment_point.h"

class StreetPoint : public eng::Component {
 public:
  using OnStreetLongeredDelegate = std::function<void(int i)>;
  static constexpr const char* SegmentTemplate = "Roads/Segment";

  eng::Event<> OnStreetLongered;
  OnStreetLongeredDelegate OnStreetLongeredCallback;
  static inline eng::Event<> OnAnyStreetLongered;
  static inline std::vector<StreetPoint*> StreetPoints;

  static StreetPoint* GetStreetPointServerId(const std::string& streetId);
  static StreetPoint* GetStreetPointById(int id);
  // Logs "There is no street <id>" when no slot has this owner.
  static StreetPoint* GetStreetPointByOwner(const std::string& ownerId);

  int GetId() const { return _id; }
  const std::string& GetOwnerId() const { return _ownerId; }
  const std::vector<SegmentPoint*>& GetSegmentPoints() const { return _segmentPoints; }
  const std::vector<BuildPoint*>& GetBuildPoints() const { return _buildPoints; }
  bool IsPlayerOwner() const;
  SegmentPoint* GetClosest(eng::Vector3 position) const;
  std::vector<SquareZone*> GetSquareZones() const;
  int GetOpenedSegmentsCount() const;

  // Lays the segments (inactive), unless LaySegments did, and numbers the build points for the street.
  void Init(const std::string& ownerId, const std::string& streetId);
  // Lays the segments ahead of Init, which takes them (the start-up does it while a request is on its way);
  // nothing when they are laid and not yet taken.
  void LaySegments();
  // Restarts the automatic growth when buildPoint is null or one of this slot's points.
  void OpenAnotherSegment(const BuildPoint* buildPoint);
  // The automatic growth: opens the closed segment nearest segment 0 while no open point is free.
  eng::Task OpeningAnotherSegment(bool isCheckingCrossRoads);
  void OpenSegment(bool isNext);
  void OpenNextSegment();
  void ShowStreetLongers();
  void HideStreetLongers();

  // After the start-up, an unbound slot shows the listed street at its position: segments, points, the
  // buildings already loaded for it, its owner label, outline and colour.
  void BindListedStreet();

  void OnEnable() override;
  void OnDisable() override;

  // Set by the scene.
  int _id = 0;
  std::vector<eng::Transform*> spawnPoints;
  eng::Color _debugColor{0.5f, 0.5f, 0.5f, 1};

  std::string StreetId;
  int BuildPointCount = -1;

 private:
  eng::Task OpeningSegment(bool isNext);
  eng::Task OpeningNextSegment();
  eng::Task OpenChosen(SegmentPoint* segment);
  eng::Task ShowingListedStreet();
  static bool IsOpen(const SegmentPoint* segment);

  std::string _ownerId;
  std::vector<SegmentPoint*> _segmentPoints;
  std::optional<std::vector<SegmentPoint*>> _laidSegments;  // laid ahead of Init
  std::vector<BuildPoint*> _buildPoints;
  eng::TaskHandle _openingSegment;
  eng::TaskHandle _openingAnotherSegment;
};
