#pragma once
// The lease pop-up "PopUpLeaseOwner": an owner's list of a point's rental orders to accept. The scene opens
// it by name and fills it.
#include "screens/lease_list.h"

class BuildPoint;

class PopUpLeaseOwner : public LeaseList {
 public:
  static constexpr const char* kClassName = "PopUpLeaseOwner";
  static constexpr const char* kWindowName = "PopUpLeaseOwner";
  static inline eng::Handle<PopUpLeaseOwner> Instance;

  void Show(Callback onDone = {}) override;
  void Hide(Callback onDone = {}) override;
  // A row for each rental order of the point, each accepting its order.
  void Init(BuildPoint* buildPoint);
};
