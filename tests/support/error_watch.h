#pragma once
// Fails the running test for every error line logged while it lives that no Expect() names. Lines still
// reach the sink installed before it (a LogCapture passes them on too), or stderr.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "engine/core/log.h"

namespace test {

class ErrorWatch {
 public:
  ErrorWatch() {
    _previous = eng::Log::SetSink([this](const eng::LogLine& line) {
      if (line.level == eng::LogLevel::Error) _errors.push_back(line.text);
      if (_previous)
        _previous(line);
      else
        std::fprintf(stderr, "%s%s\n", line.level == eng::LogLevel::Error ? "[error] " : "", line.text.c_str());
    });
  }
  ~ErrorWatch() { eng::Log::SetSink(std::move(_previous)); }
  ErrorWatch(const ErrorWatch&) = delete;
  ErrorWatch& operator=(const ErrorWatch&) = delete;

  // Error lines containing text are expected from here on.
  void Expect(std::string text) { _expected.push_back(std::move(text)); }

  // Reports each unexpected error line as a failure of the running test, once.
  void Check() {
    for (const std::string& error : _errors) {
      bool expected = false;
      for (const std::string& text : _expected) expected = expected || error.find(text) != std::string::npos;
      if (!expected) ADD_FAILURE() << "unexpected error logged: " << error;
    }
    _errors.clear();
  }

 private:
  eng::Log::Sink _previous;
  std::vector<std::string> _errors;
  std::vector<std::string> _expected;
};

}  // namespace test
