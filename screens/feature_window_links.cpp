#include "screens/feature_window_links.h"

#include "screens/pop_up_simple_ok.h"
#include "world/feature_windows.h"

namespace {
class ScreenFeatureWindows : public FeatureWindows {
 public:
  void InitRaidAttackerLosing(AbstractWindow* window, const std::string& text) override {
    if (auto* notice = dynamic_cast<PopUpSimpleOk*>(window)) notice->Init(text);
  }
  bool SimpleOkOpen() override { return static_cast<bool>(PopUpSimpleOk::Instance); }
};
}  // namespace

void FeatureWindowLinks::Install() {
  static ScreenFeatureWindows windows;
  FeatureWindows::Install(&windows);
}
