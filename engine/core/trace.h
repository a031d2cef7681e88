#pragma once
// The trace hook: lines that game code raises for the developers' debug tools, which listen from above by
// installing a listener. A line is about one subject (an object's id); an info text is for the tools' info
// display. With no listener installed nothing is traced; callers ask Watches before building costly text.
#include <string>

#include "engine/core/installable.h"

namespace eng {

class TraceListener : public Installable<TraceListener> {
 public:
  virtual ~TraceListener() = default;

  // Lines about subject are recorded.
  virtual bool Watches(const std::string& subject) const = 0;
  virtual void Line(const std::string& message, const std::string& subject) = 0;
  virtual void Info(const std::string& text) = 0;
};

class Trace {
 public:
  static bool Watches(const std::string& subject) {
    const TraceListener* listener = TraceListener::Installed();
    return listener && listener->Watches(subject);
  }
  static void Line(const std::string& message, const std::string& subject) {
    if (TraceListener* listener = TraceListener::Installed()) listener->Line(message, subject);
  }
  static void Info(const std::string& text) {
    if (TraceListener* listener = TraceListener::Installed()) listener->Info(text);
  }
};

}  // namespace eng
