// The admin program: the designers' editors of the game server's balance data, signed in as the admin
// account (settings "admin.login", "admin.password", "admin.host"; see admin/admin_settings.h).
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "admin/admin_scene.h"
#include "core/util/log_output.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/settings.h"
#include "engine/input/input.h"
#include "engine/platform/render_app.h"
#include "engine/render/screen_fit.h"

namespace {
void Usage() { std::puts("usage: tarvosa-admin [--frames N] [--screenshot FILE.png] [--set key=value ...]"); }

// A signal handler may write this type without a data race; the handler raises the flag and the
// input step below acts on it.
volatile std::sig_atomic_t g_stopSignal = 0;
void OnStopSignal(int signal) {
  g_stopSignal = 1;
  // Back to the default action, so a second Ctrl+C ends the process at once even when the frame
  // loop no longer turns.
  std::signal(signal, SIG_DFL);
}

// The editors are laid out for a landscape screen.
void DefaultWindowSize() {
  // Fills in a size only where none is set, so it has to run after ParseArguments or it would not
  // see a size given with --set.
  if (eng::Settings::Get("render.width", "").empty()) eng::Settings::Set("render.width", "1600");
  if (eng::Settings::Get("render.height", "").empty()) eng::Settings::Set("render.height", "900");
}
}  // namespace

int main(int argc, char** argv) {
  eng::platform::RenderOptions render{.title = "Tarvosa admin", .referenceSize = {1920, 1080}};
  auto args = eng::Settings::ParseArguments(argc, argv);
  for (size_t i = 0; i < args.size(); ++i) {
    // An option that needs a value but comes last fails this test and ends in the unknown argument
    // branch: a lone "--frames" prints the usage and returns 2.
    if (args[i] == "--frames" && i + 1 < args.size()) {
      render.frames = std::atoi(args[++i].c_str());
    } else if (args[i] == "--screenshot" && i + 1 < args.size()) {
      render.screenshot = args[++i];
    } else if (args[i] == "--help") {
      Usage();
      return 0;
    } else {
      std::fprintf(stderr, "unknown argument: %s\n", args[i].c_str());
      Usage();
      return 2;
    }
  }
  DefaultWindowSize();
  LogOutput::Install();
  std::signal(SIGINT, OnStopSignal);
  std::signal(SIGTERM, OnStopSignal);
  // Quit is called from the frame loop and not from the handler, where little more than setting a
  // flag is allowed.
  eng::Engine::AddInputStep([] {
    if (g_stopSignal) eng::Engine::Quit();
  });
  eng::Input::Install();
  // The builder has to be registered before LoadScene, which needs it to make the scene.
  eng::Engine::SetScene(BuildAdminScene);
  eng::Engine::LoadScene();
  eng::Log::Milestone("Admin scene built");
  switch (eng::platform::RenderApp::Run(render)) {
    case eng::platform::RenderOutcome::NoDisplay:
      eng::Log::Milestone("No display found: running headless without a window");
      // Taps land where they would on a window of the set size.
      eng::render::ScreenFit::Apply(static_cast<int>(eng::Settings::GetNumber("render.width", 1600)),
                                    static_cast<int>(eng::Settings::GetNumber("render.height", 900)));
      // The headless loop gets the same frame count as the window would, so --frames limits both.
      eng::Engine::Run(render.frames);
      break;
    case eng::platform::RenderOutcome::Failed:
      // Same order as the normal end: the engine goes first and the log output last, so lines
      // logged during the shutdown still reach it.
      eng::Engine::Shutdown();
      LogOutput::Uninstall();
      return 1;
    case eng::platform::RenderOutcome::Done:
      break;
  }
  eng::Engine::Shutdown();
  eng::Log::Milestone("Stopped cleanly.");
  LogOutput::Uninstall();
  return 0;
}
