#pragma once
// The open window of a class, or none, without a log line: the onboarding asks every frame.
#include "core/ui/abstract_window.h"

template <class T>
T* OpenWindow() {
  T* window = nullptr;
  AbstractWindow::GetWindowByType(window);
  return window;
}
