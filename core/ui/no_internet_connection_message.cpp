/*
 * Builds the error dialogs for connection, server and start-up failures. The public methods supply
 * the localized text and the mail lines, and ShowFailure turns them into a dialog with a report
 * and a restart button. The connection and server methods then send an analytics event through
 * Report.
 */
#include "core/ui/no_internet_connection_message.h"

#include <exception>
#include <vector>

#include "core/services/analytics_manager.h"
#include "core/services/mail_sender.h"
#include "core/ui/yes_no_dialog.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/text/localization.h"
#include "engine/text/rich_text_escape.h"

YesNoDialog* NoInternetConnectionMessage::ShowNoInternetMessage(const std::string& message) {
  // The message is escaped for the dialog, where markup in it would otherwise be interpreted,
  // while the mail line keeps the raw text.
  YesNoDialog* dialog = ShowFailure(eng::Localization::Get("YesNoDialog_NoConnection") + eng::EscapeRichText(message),
                                    {"Case: NOINTERNET", "ERROR: " + message});
  Report("NoInternet", "ErrorMessage", message);
  return dialog;
}

YesNoDialog* NoInternetConnectionMessage::ShowBadserverMessage() {
  eng::Log::Warning("ShowBadserverMessage");
  YesNoDialog* dialog = ShowFailure(eng::Localization::Get("YesNoDialog_BadServer"), {"Case: BADSERVER"});
  Report("Badserver", {}, {});
  return dialog;
}

YesNoDialog* NoInternetConnectionMessage::ShowStartUpFailure() {
  return ShowFailure(eng::Localization::Get("StartUp_Failed"), {"Case: STARTUP"});
}

YesNoDialog* NoInternetConnectionMessage::ShowFailure(const std::string& description, std::vector<std::string> mailLines) {
  // The lines move into the callback because the button is pressed after this method has returned.
  YesNoDialog::ActionButtonParams report("Send Report", [mailLines = std::move(mailLines)] { MailSender::SendEmail(mailLines); }, false);
  YesNoDialog::ActionButtonParams restart("Restart", [] { eng::Engine::ReloadScene(); }, true);
  return YesNoDialog::Show(YesNoDialog::DialogType::Error, description, {}, std::nullopt, report, restart, "UI/YesNoDialog");
}

void NoInternetConnectionMessage::Report(const std::string& eventName, const std::string& paramName,
                                         const std::string& paramValue) {
  // Analytics runs once the dialog is already open; catching here lets the caller still receive
  // the dialog when sending throws.
  try {
    // An empty parameter name selects the plain event, as the bad server case does.
    if (paramName.empty())
      AnalyticsManager::SendSimpleEvent(eventName);
    else
      AnalyticsManager::SendSimpleEvent(eventName, paramName, paramValue);
  } catch (const std::exception& e) {
    eng::Log::Warning("Analytics event " + eventName + " failed: " + e.what());
  }
}
