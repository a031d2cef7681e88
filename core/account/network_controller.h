#pragma once
// The scene component that starts the game. Its static Instance hosts the frame task of every single-flight
// server call, and it builds the HTTP requests of every server call.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "core/net/request_transport.h"
#include "core/services/my_iap_manager.h"
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "engine/json/json_write.h"

class NetworkController : public eng::Component {
 public:
  static constexpr int Version = 8;
  static constexpr bool IsProdServer = true;
  static constexpr bool IsAds = true;
  static constexpr const char* AddName = "1990";
  static constexpr const char* PrivacyPolicyAcceptedParam = "PPAccess";

  static eng::Handle<NetworkController> Instance;

  // Server-clock anchor of the last completed sign-in: the reply's timestamp and the unscaled application
  // time rounded to whole seconds; 0 before the first.
  static int64_t StartTimeOnServer;
  static int64_t StartTimeOnClient;
  // The store manager, made by the start-up sequence.
  static std::unique_ptr<MyIAPManager> PurchUnit;

  static eng::Event<> OnUnitCreated;
  static eng::Event<> OnLoginDone;
  static eng::Event<> OnPerksCatalogGetDone;
  static eng::Event<> OnBuildsCatalogGetDone;
  static eng::Event<> OnCitiesGetDone;
  static eng::Event<> OnRegionsGetDone;
  static eng::Event<> OnStreetsGetDone;
  static eng::Event<> OnStreetsBuildingDone;
  static eng::Event<> OnStreetsInitDone;
  static eng::Event<> OnBuildsGetDone;
  static eng::Event<> OnFirstSegmentsDone;
  static eng::Event<> OnCrossRoadsAndPathsCalculationsDone;
  static eng::Event<> OnInitDone;

  // A POST to the full address path with the JSON text of postObject as its body.
  template <class T>
  static std::unique_ptr<ServerRequest> GetPostRequest(const std::string& path, const T& postObject) {
    return MakeRequest(ServerRequest::Method::Post, path, eng::json::Write(postObject));
  }
  // The same with method GET (the body is still attached).
  template <class T>
  static std::unique_ptr<ServerRequest> GetRequest(const std::string& path, const T& postObject) {
    return MakeRequest(ServerRequest::Method::Get, path, eng::json::Write(postObject));
  }

  // Starts a server call's frame task on Instance; without one the task is dropped with an error line.
  static eng::TaskHandle StartProcess(eng::Task process);

  // The start-up sequence that Start runs; the scene sets it (it loads the whole world, above this layer).
  static std::function<eng::Task(NetworkController*)> InitProcess;

  static bool IsAlreadyInit();
  // The hand-over to the player: the main HUD.
  void GameStarted();
  bool IsInit() const { return _isInitDone; }
  // Marks the start-up finished without running it (tests).
  void MarkInitDoneForTests() { _isInitDone = true; }

  void OnEnable() override;
  void OnDisable() override;
  void Start() override;

  // Hands a store receipt to the installed delivery (the game server's purchase check).
  static void PurchaseDone(const std::string& receipt);
  static constexpr float kPendingPurchaseRetrySeconds = 30;

 private:
  static std::unique_ptr<ServerRequest> MakeRequest(ServerRequest::Method method, const std::string& path,
                                                    std::string body);
  friend class StartUpSequence;
  // Sends the receipts still pending in the store once the start-up is done, then every retry period.
  eng::Task PendingPurchasesProcess();
  bool _isInitDone = false;
  eng::ListenerId _purchaseListener = 0;
};
