#include "screens/mafia_dialog.h"

#include "core/util/extentions.h"
#include "core/util/symbols.h"
#include "engine/core/log.h"
#include "engine/text/string_format.h"
#include "engine/ui/text.h"

namespace {
bool standInLogged = false;
int64_t StandInShare(int64_t) {
  if (!standInLogged) eng::Log::Info("The mafia's share is not in the client yet");
  standInLogged = true;
  return 0;
}
}  // namespace

std::function<int64_t(int64_t)> MafiaDialog::GetMafiaPart = StandInShare;

void MafiaDialog::UseStandInShare() {
  GetMafiaPart = StandInShare;
  standInLogged = false;
}

void MafiaDialog::Init(const Case& customCase, Callback onClick, int64_t amount) {
  // The share is computed from the full amount, and the base dialog still receives that amount
  // unchanged.
  if (_mafiaTax)
    _mafiaTax->SetText(eng::Format("{0}{1}", Extentions::Space(GetMafiaPart(amount), false),
                                   Symbols::Get(Symbols::SymbolType::tarv)));
  BankDialog::Init(customCase, std::move(onClick), amount);
}
