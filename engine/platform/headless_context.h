#pragma once
// An OpenGL 3.3 core context without a window or display: EGL on Mesa's surfaceless platform. Drawing
// goes to framebuffer objects (OffscreenTarget).
#include <memory>

namespace eng::platform {

class HeadlessContext {
 public:
  // None (with an error line saying why) when no such context can be made on this machine.
  static std::unique_ptr<HeadlessContext> Create();
  ~HeadlessContext();
  HeadlessContext(const HeadlessContext&) = delete;
  HeadlessContext& operator=(const HeadlessContext&) = delete;

  void MakeCurrent();

 private:
  HeadlessContext() = default;
  void* _display = nullptr;
  void* _context = nullptr;
};

}  // namespace eng::platform
