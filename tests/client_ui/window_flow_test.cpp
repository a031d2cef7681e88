// A window opened by name through a layer, closed by a click on its button.
#include <gtest/gtest.h>

#include "core/ui/main_layer_controller.h"
#include "tests/client_ui/window_fixture.h"

namespace {

class ShopHUD : public AbstractWindow {
 public:
  static constexpr const char* kClassName = "ShopHUD";
  // The listener is added after the base Show on the button found below this window, so a click
  // hides the very window it belongs to.
  void Show(Callback onDone) override {
    AbstractWindow::Show(std::move(onDone));
    eng::ui::UiDriver::Find<eng::ui::Button>(gameObject(), "Close")->onClick.AddListener([this] { Hide(); });
  }
};

class WindowFlowTest : public WindowTest {};

TEST_F(WindowFlowTest, OpenByNameClickCloseHidesAndDestroysTheWindow) {
  AddTemplate<ShopHUD>("ShopHUD", Animation::Slide, 0.25f);
  // A handle turns false once its object is destroyed, so it can be tested after the window is
  // gone.
  eng::Handle<ShopHUD> shop;
  // No window is open, so the start action runs within this call and shop is set on return.
  MainLayerController::ShowWindow("ShopHUD", [&](AbstractWindow* w) { shop = dynamic_cast<ShopHUD*>(w); });
  ASSERT_TRUE(shop);
  EXPECT_EQ(shop->gameObject()->name(), "ShopHUD(Clone)");
  EXPECT_TRUE(AbstractWindow::ContainsName("ShopHUD"));

  eng::GameObject* close = eng::ui::UiDriver::Find(shop->gameObject(), "Close");
  eng::ui::UiDriver::Click(close);  // still sliding in: not interactive
  EXPECT_TRUE(AbstractWindow::ContainsType<ShopHUD>());
  // 0.3 s is enough for the slide of 0.25 s to end, and the button then takes clicks.
  Frames(3, 0.1);
  ASSERT_TRUE(eng::ui::UiDriver::Click(close));
  // Hide removes the window from the registry at once; the object lives on until its slide ends.
  EXPECT_FALSE(AbstractWindow::ContainsType<ShopHUD>());
  EXPECT_TRUE(shop);  // sliding out
  Frames(3, 0.1);
  EXPECT_FALSE(shop);
  EXPECT_EQ(MainLayerController::ActualWindow(), nullptr);
  EXPECT_EQ(AbstractWindow::CurrentWindowsCount(), 0);
}

}  // namespace
