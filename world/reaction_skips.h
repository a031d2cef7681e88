#pragma once
// The city's reactions to server events skip a part that is not in the client yet; each part is said once
// per process.
#include <string>

void SkipReactionPart(const std::string& part);
