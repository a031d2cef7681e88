/*
 * Hosts the game's server-call tasks and starts its start-up sequence and purchase redelivery.
 * OnEnable publishes the component as Instance, which StartProcess needs to run a task, and
 * subscribes to store purchases. Receipts reach the installed ReceiptDelivery through
 * PurchaseDone, while a loop begun in Start asks the store to redeliver pending ones once
 * _isInitDone is set.
 */
#include "core/account/network_controller.h"

#include "core/account/login_controller.h"
#include "core/account/receipt_delivery.h"
#include "core/ui/main_layer_controller.h"
#include "engine/core/log.h"

eng::Handle<NetworkController> NetworkController::Instance;
int64_t NetworkController::StartTimeOnServer = 0;
int64_t NetworkController::StartTimeOnClient = 0;
std::unique_ptr<MyIAPManager> NetworkController::PurchUnit;
std::function<eng::Task(NetworkController*)> NetworkController::InitProcess;
eng::Event<> NetworkController::OnUnitCreated;
eng::Event<> NetworkController::OnLoginDone;
eng::Event<> NetworkController::OnPerksCatalogGetDone;
eng::Event<> NetworkController::OnBuildsCatalogGetDone;
eng::Event<> NetworkController::OnCitiesGetDone;
eng::Event<> NetworkController::OnRegionsGetDone;
eng::Event<> NetworkController::OnStreetsGetDone;
eng::Event<> NetworkController::OnStreetsBuildingDone;
eng::Event<> NetworkController::OnStreetsInitDone;
eng::Event<> NetworkController::OnBuildsGetDone;
eng::Event<> NetworkController::OnFirstSegmentsDone;
eng::Event<> NetworkController::OnCrossRoadsAndPathsCalculationsDone;
eng::Event<> NetworkController::OnInitDone;

std::unique_ptr<ServerRequest> NetworkController::MakeRequest(ServerRequest::Method method, const std::string& path,
                                                              std::string body) {
  return RequestTransport::Current().Create(method, path, std::move(body), {{"Content-Type", "application/json"}});
}

eng::TaskHandle NetworkController::StartProcess(eng::Task process) {
  // Callers can reach this while no component is enabled; they then get an empty handle back.
  if (!Instance) {
    eng::Log::Error("NetworkController is not in the scene; the server call is dropped");
    return {};
  }
  return Instance->StartCoroutine(std::move(process));
}

void NetworkController::GameStarted() { MainLayerController::ShowWindow("MainHUD"); }

bool NetworkController::IsAlreadyInit() { return Instance && Instance->_isInitDone; }

void NetworkController::OnEnable() {
  Instance = this;
  // The returned id is kept because OnDisable needs it to remove this listener.
  _purchaseListener = MyIAPManager::OnPurchased.Add(this, [](const std::string& receipt) { PurchaseDone(receipt); });
}

void NetworkController::OnDisable() {
  if (Instance == this) Instance = nullptr;
  MyIAPManager::OnPurchased.Remove(_purchaseListener);
  if (_isInitDone) LoginController::OnLevelChanged.Remove(this);
}

void NetworkController::Start() {
  // InitProcess has to be set before Start runs, since it is read only once here; if it is empty,
  // just the purchase loop starts.
  if (InitProcess) StartCoroutine(InitProcess(this));
  StartCoroutine(PendingPurchasesProcess());
}

void NetworkController::PurchaseDone(const std::string& receipt) {
  // With no delivery installed the receipt is not passed on from here.
  if (ReceiptDelivery* delivery = ReceiptDelivery::Installed()) delivery->Deliver(receipt);
}

eng::Task NetworkController::PendingPurchasesProcess() {
  // The loop holds back until start-up is finished, so no pending receipt is redelivered from here
  // during loading.
  eng::WaitUntil initDone([this] { return _isInitDone; });
  co_await initDone;
  while (true) {
    const ReceiptDelivery* delivery = ReceiptDelivery::Installed();
    // A round is skipped while the store manager or the delivery is absent, or while a delivery is
    // busy. The next check follows after 30 seconds.
    if (PurchUnit && delivery && !delivery->Busy()) PurchUnit->RedeliverPending();
    eng::WaitForSecondsRealtime wait(kPendingPurchaseRetrySeconds);
    co_await wait;
  }
}
