/*
 * Passes the trace hook's calls on to static functions of the debug tools and keeps no state of
 * its own.
 */
#include "admin/debug_trace.h"

#include "admin/action_debug.h"
#include "admin/cheat_menu.h"

void DebugTrace::Install() {
  // Static, so the installed pointer outlives this call.
  static DebugTrace trace;
  eng::TraceListener::Install(&trace);
}

bool DebugTrace::Watches(const std::string& subject) const { return ActionDebug::Tracing(subject); }

void DebugTrace::Line(const std::string& message, const std::string& subject) {
  ActionDebug::DebugBuild(message, subject);
}

void DebugTrace::Info(const std::string& text) { CheatMenu::SetInfo(text); }
