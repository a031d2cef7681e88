/*
 * Keeps the shown splash window reachable through Instance and fills its two text areas, the
 * loading message and the version line. Show subscribes to the perks catalogue event, which
 * triggers SetBuildInfo, and Hide removes that subscription, so the two calls belong in pairs.
 */
#include "core/account/main_splash_screen.h"

#include "core/account/network_controller.h"
#include "core/account/settings_controller.h"
#include "engine/core/log.h"
#include "engine/ui/text.h"

eng::Handle<MainSplashScreen> MainSplashScreen::Instance;

void MainSplashScreen::Show(Callback onDone) {
  AbstractWindow::Show(std::move(onDone));
  Instance = this;
  _buildInfoListener = NetworkController::OnPerksCatalogGetDone.Add(this, [this] { SetBuildInfo(); });
}

void MainSplashScreen::Hide(Callback onDone) {
  // Instance is cleared only while it still names this window, so hiding an older splash leaves a
  // newer one registered.
  if (Instance == this) Instance = nullptr;
  NetworkController::OnPerksCatalogGetDone.Remove(_buildInfoListener);
  AbstractWindow::Hide(std::move(onDone));
}

void MainSplashScreen::SetMessage(const std::string& message) {
  eng::Log::Milestone("Splash: " + message);
  if (_textArea) _textArea->SetText(message);
}

void MainSplashScreen::SetBuildInfo() {
  if (!_buildInfoArea) return;
  int serverVersion = SettingsController::SettingsResponse.data.version;
  _buildInfoArea->SetText("Client: " + std::to_string(NetworkController::Version) + "\nServer: " +
                          std::to_string(serverVersion));
  _buildInfoArea->SetColor(serverVersion == NetworkController::Version ? _productionColor : _wrongVersionColor);
  eng::Log::Milestone("Splash: Client: " + std::to_string(NetworkController::Version) + ", Server: " + std::to_string(serverVersion));
}
