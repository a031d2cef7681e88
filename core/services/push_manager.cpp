#include "core/services/push_manager.h"

bool PushManager::IsReady = false;
std::optional<std::string> PushManager::Token;
