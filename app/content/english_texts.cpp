#include "app/content/english_texts.h"

#include <string_view>

#include "engine/text/localization.h"

namespace {
// key TAB English text, one row per key.
constexpr std::string_view kEnglishTexts = R"TSV(key	English
YesNoDialog_Warning	Warning
YesNoDialog_Error	Error
YesNoDialog_Dialog	Attention
YesNoDialog_NoConnection	No connection to the server. Check your internet connection and restart the game. Error: 
YesNoDialog_BadServer	The server sent an unexpected answer. Please restart the game or send us a report.
)TSV";
}  // namespace

bool LoadBuiltInTexts() { return eng::Localization::LoadTsv(kEnglishTexts); }
