#pragma once
// The failure dialogs of the request pipeline: no internet (a network error) and bad server (a reply
// that cannot be read). Both offer "Send Report" and "Restart" and report an analytics event; each call
// opens its own dialog.
#include <string>
#include <vector>

class YesNoDialog;

class NoInternetConnectionMessage {
 public:
  static YesNoDialog* ShowNoInternetMessage(const std::string& message);
  static YesNoDialog* ShowBadserverMessage();

 private:
  static YesNoDialog* ShowFailure(const std::string& description, std::vector<std::string> mailLines);
  static void Report(const std::string& eventName, const std::string& paramName, const std::string& paramValue);
};
