#pragma once
// The rent screens over the building screens' small city: player "A" (street "sA") and "B" (street "sB"),
// whose plots 10 and 11 are rent points, the rentable building types in the catalogue, and the screens'
// answers to the city's window slots installed.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/ui/main_layer_controller.h"
#include "screens/feature_window_links.h"
#include "screens/rent_building_types.h"
#include "tests/hud/building_screens_fixture.h"
#include "world/building_models.h"
#include "world/feature_windows.h"

namespace test {

class RentScreensTest : public BuildingScreensTest {
 protected:
  void SetUp() override {
    BuildingScreensTest::SetUp();
    FeatureWindowLinks::Install();
    const auto& ids = rent_building_types::Ids();
    for (size_t i = 0; i < ids.size(); ++i) {
      BuildsCatalogController::BuildType type;
      type._id = ids[i];
      type.name = "Rent Type " + std::to_string(i);
      type.price = 100 + static_cast<int64_t>(i);
      BuildsCatalogController::AllBuilds.Store(ids[i], type);
    }
    BuildingModels::AddMissingFromCatalogue();
    _server.Answer("/user/info", ScriptedTransport::Ok(R"({"name":"<i>Don</i> & Co"})"));
  }

  BuildPoint* MyRentPoint() const { return a->GetBuildPoints()[10]; }
  BuildPoint* TheirRentPoint() const { return b->GetBuildPoints()[10]; }

  // The street list with a price on plot 10 of A's and of B's street when given.
  static std::string Streets(std::optional<int> priceA, std::optional<int> priceB) {
    auto street = [](const char* owner, std::optional<int> price) {
      std::string points = price ? R"({"rent":)" + std::to_string(*price) + R"(,"_id":"p","x":1,"y":10})" : "";
      return std::string(R"({"_id":"s)") + owner + R"(","owner":")" + owner + R"(","points":[)" + points + "]}";
    };
    return R"({"streets":[)" + street("A", priceA) + "," + street("B", priceB) + R"(],"total":2})";
  }
  // Orders "o<i>" of the given players, each for the type at the same index of typeIds.
  static std::string Orders(const std::vector<std::string>& owners, const std::vector<std::string>& typeIds) {
    std::string list;
    for (size_t i = 0; i < owners.size(); ++i)
      list += (list.empty() ? "" : ",") + std::string(R"({"_id":"o)") + std::to_string(i) + R"(","owner":")" + owners[i] +
              R"(","typeId":")" + typeIds[i] + R"("})";
    return R"({"orders":[)" + list + R"(],"total":)" + std::to_string(owners.size()) + "}";
  }
  void AnswerStreets(std::optional<int> priceA, std::optional<int> priceB) {
    _server.Answer("/street/list", ScriptedTransport::Ok(Streets(priceA, priceB)));
  }
  void AnswerOrders(const std::vector<std::string>& owners, const std::vector<std::string>& typeIds) {
    _server.Answer("/build/order/list", ScriptedTransport::Ok(Orders(owners, typeIds)));
  }

  // Shows a rent window on the main layer as the city's slots fill it, and lets the replies arrive.
  template <class Window>
  static Window* OpenMain(const char* windowName, void (FeatureWindows::*fill)(AbstractWindow*, BuildPoint*),
                          BuildPoint* point) {
    MainLayerController::ShowWindow(windowName, [fill, point](AbstractWindow* window) { (FeatureWindows::Current().*fill)(window, point); });
    Frames(6);
    return Window::Instance.get();
  }
  static bool Active(const eng::Handle<eng::GameObject>& object) { return object && object->activeInHierarchy(); }
  template <class T>
  static size_t Count() {
    return eng::GameObject::FindObjectsOfType<T>().size();
  }
};

}  // namespace test
