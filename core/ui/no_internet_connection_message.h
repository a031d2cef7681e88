#pragma once
// The failure dialogs of the request pipeline: no internet (a network error), bad server (a reply that
// cannot be read) and a failed start-up stage. All offer "Send Report" and "Restart" and report an analytics event; each call
// opens its own dialog.
#include <string>
#include <vector>

class YesNoDialog;

class NoInternetConnectionMessage {
 public:
  static YesNoDialog* ShowNoInternetMessage(const std::string& message);
  static YesNoDialog* ShowBadserverMessage();
  // A start-up stage whose call failed.
  static YesNoDialog* ShowStartUpFailure();

 private:
  static YesNoDialog* ShowFailure(const std::string& description, std::vector<std::string> mailLines);
  static void Report(const std::string& eventName, const std::string& paramName, const std::string& paramValue);
};
