#include "core/services/push_manager.h"

#include "core/services/system_info.h"

bool PushManager::IsReady = false;
std::optional<std::string> PushManager::Token;

void PushManager::StartStandIn() {
  IsReady = true;
  Token = "local-" + SystemInfo::DeviceUniqueIdentifier();
}
