#pragma once
// Renders the test's scene offscreen (EGL surfaceless) and reads the pixels back. Skips the test when
// this machine cannot make any OpenGL 3.3 context. With TARVOSA_RENDER_DUMP set to a folder, every
// rendered frame is also written there as <test name>.png.
#include <cstdlib>
#include <memory>
#include <string>

#include "app/templates/reference_layout.h"
#include "engine/platform/headless_context.h"
#include "engine/render/frame_renderer.h"
#include "engine/render/offscreen_target.h"
#include "engine/render/pixel_image.h"
#include "engine/render/screen_fit.h"
#include "engine/render/shader_catalogue.h"
#include "engine/scene3d/render_settings.h"
#include "tests/support/ui_fixture.h"
#include "world/city_shaders.h"

namespace eng::testing {

class RenderTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    RenderSettings::Reset();
    render::ScreenFit::SetReferenceSize(kReferenceLayout);
    DeclareShaders();
    platform::HeadlessContext* context = Context();
    if (!context) GTEST_SKIP() << "no OpenGL 3.3 context can be made on this machine (EGL surfaceless)";
    context->MakeCurrent();
    _renderer = std::make_unique<render::FrameRenderer>();
  }
  void TearDown() override {
    _renderer.reset();
    RenderSettings::Reset();
    UiTest::TearDown();
  }

  // Runs a frame at this size, draws it and returns the picture.
  render::PixelImage Render(int width = 540, int height = 960, const std::string& suffix = "") {
    render::ScreenFit::Apply(width, height);
    Frames(1);
    render::OffscreenTarget target(width, height);
    target.Bind();
    _renderer->Render(width, height);
    render::PixelImage image = target.ReadPixels();
    if (const char* dir = std::getenv("TARVOSA_RENDER_DUMP")) {
      auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
      image.WritePng(std::string(dir) + "/" + info->test_suite_name() + "." + info->name() + suffix + ".png");
    }
    return image;
  }

  const render::FrameRenderer& renderer() const { return *_renderer; }

 private:
  // One context for the whole run, kept until the process ends: the GL driver stays loaded.
  static platform::HeadlessContext* Context() {
    static platform::HeadlessContext* context = platform::HeadlessContext::Create().release();
    return context;
  }
  // The city's shaders and a plain unlit one for flat colours.
  static void DeclareShaders() {
    CityShaders::Declare();
    render::ShaderDeclaration unlit;
    unlit.program = render::ShaderDeclaration::Program::Unlit;
    unlit.baseColor = CityShaders::kColor;
    unlit.texture = CityShaders::kMainTex;
    render::ShaderCatalogue::Declare("Unlit/Color", unlit);
  }
  std::unique_ptr<render::FrameRenderer> _renderer;
};

// Pixels of the picture inside a screen rectangle (y up) that satisfy the test.
template <class F>
int CountPixels(const render::PixelImage& image, int x0, int y0, int x1, int y1, F&& test) {
  int n = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x)
      if (test(image.AtScreen(x, y))) ++n;
  return n;
}

}  // namespace eng::testing
