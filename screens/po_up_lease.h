#pragma once
// The lease pop-up "PoUpLease": a tenant's list of the building types to rent a point for. The scene opens it
// by name and fills it.
#include "screens/lease_list.h"

class BuildPoint;

class PoUpLease : public LeaseList {
 public:
  static constexpr const char* kClassName = "PoUpLease";
  static constexpr const char* kWindowName = "PoUpLease";
  static inline eng::Handle<PoUpLease> Instance;

  void Show(Callback onDone = {}) override;
  void Hide(Callback onDone = {}) override;
  // A row for each rentable type, in list order, each asking to rent the point for its type.
  void Init(BuildPoint* buildPoint);
};
