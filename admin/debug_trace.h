#pragma once
// The debug tools' listener on the trace hook: lines about a building go to the action panel's build trace,
// info texts to the cheat menu's info line.
#include <string>

#include "engine/core/trace.h"

class DebugTrace final : public eng::TraceListener {
 public:
  // Installs the tools' listener once per process.
  static void Install();

  bool Watches(const std::string& subject) const override;
  void Line(const std::string& message, const std::string& subject) override;
  void Info(const std::string& text) override;
};
