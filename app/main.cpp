// The client: builds the scene and runs the frame loop.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "admin/debug_scene.h"
#include "admin/debug_trace.h"
#include "admin/player_restarter.h"
#include "app/city_scene.h"
#include "app/headless_consent.h"
#include "app/input_axes.h"
#include "app/content/english_texts.h"
#include "app/dialog_icons.h"
#include "app/character_faces.h"
#include "app/hud_pictures.h"
#include "app/racket_pictures.h"
#include "app/scripted_input.h"
#include "app/tutorial_pictures.h"
#include "app/templates/reference_layout.h"
#include "app/templates/ui_templates.h"
#include "core/account/network_controller.h"
#include "core/services/deep_link_service.h"
#include "core/util/log_output.h"
#include "core/util/tsv_load_save.h"
#include "engine/audio/audio_backend.h"
#include "engine/audio/sdl_audio_backend.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/settings.h"
#include "engine/input/input.h"
#include "engine/prefs/player_prefs.h"
#include "engine/platform/heap_thresholds.h"
#include "engine/platform/render_app.h"
#include "engine/text/localization.h"
#include "world/city_shaders.h"

namespace {
void Usage() {
  std::puts("usage: tarvosa [--frames N] [--screenshot FILE.png] [--accept-policy] [--deep-link URL] [--debug-scene NAME] [--set key=value ...]");
  std::puts("debug scenes: actions (the action panel and cheats over the game), accounts (test accounts, sign-up test), storage");
}

// Ctrl+C or SIGTERM ends the frame loop so the run stops cleanly; a second one ends the process at once.
volatile std::sig_atomic_t g_stopSignal = 0;

// Sounds play on the sound device; without one they go to the recorder, which logs what would have played
// and keeps nothing.
void InstallAudio() {
  std::string error;
  if (auto device = eng::SdlAudioBackend::Open(error)) {
    eng::AudioBackend::Set(std::move(device));
    eng::Log::Info("Sound plays on the sound device");
    return;
  }
  auto* recorder = eng::HeadlessAudioBackend::Install();
  recorder->logPlays = true;
  recorder->keep = false;
  eng::Log::Milestone("No sound device (" + error + "): sounds are logged, not played");
}
// Only sets the flag, because little else is allowed inside a signal handler; the input step added
// in main polls it and quits the engine from the frame loop. Just the signal that arrived gets its
// default action back.
void OnStopSignal(int signal) {
  g_stopSignal = 1;
  std::signal(signal, SIG_DFL);
}
}  // namespace

int main(int argc, char** argv) {
  // Comes first so that the allocations of the start-up already run under these thresholds.
  eng::platform::FixHeapThresholds();
  NetworkController::OnInitDone.Add([] { eng::platform::ReturnFreedHeap(); });
  eng::platform::RenderOptions render{.title = "Tarvosa", .referenceSize = kReferenceLayout, .axes = GameInputAxes()};
  bool acceptPolicy = false;
  std::string debugScene;
  PlayerRestarter::LaunchCommand.assign(argv, argv + argc);
  // Usage lists --set but the loop below has no branch for it, so ParseArguments has to take those
  // pairs out. Whatever it returns must match a branch, or the run ends with code 2.
  auto args = eng::Settings::ParseArguments(argc, argv);
  for (size_t i = 0; i < args.size(); ++i) {
    // The size check makes an option given last, without its value, fall through to the
    // unknown-argument branch. The ++i consumes the value, so it is not read as an option itself.
    // Text that is no number gives 0 frames, which means until quit.
    if (args[i] == "--frames" && i + 1 < args.size()) {
      render.frames = std::atoi(args[++i].c_str());
    } else if (args[i] == "--screenshot" && i + 1 < args.size()) {
      render.screenshot = args[++i];
    } else if (args[i] == "--deep-link" && i + 1 < args.size()) {
      // Delivered in the first frame, once the scene's receiver listens.
      DeepLinkService::Receive(args[++i]);
    } else if (args[i] == "--debug-scene" && i + 1 < args.size()) {
      debugScene = args[++i];
      // A wrong name is refused here, before the log output, audio or scene exist, so a plain
      // return needs no shutdown.
      if (!DebugScene::Known(debugScene)) {
        std::fprintf(stderr, "unknown debug scene: %s\n", debugScene.c_str());
        Usage();
        return 2;
      }
    } else if (args[i] == "--accept-policy") {
      acceptPolicy = true;
    } else if (args[i] == "--help") {
      Usage();
      return 0;
    } else {
      std::fprintf(stderr, "unknown argument: %s\n", args[i].c_str());
      Usage();
      return 2;
    }
  }
  // From here on every way out of main has to call LogOutput::Uninstall, as the returns below do.
  LogOutput::Install();
  std::signal(SIGINT, OnStopSignal);
  std::signal(SIGTERM, OnStopSignal);
  eng::Engine::AddInputStep([] {
    if (g_stopSignal) eng::Engine::Quit();
  });
  eng::Input::Install();
  DebugTrace::Install();
  InstallAudio();
  LoadBuiltInTexts();
  TSVLoadSave::LoadLanguage(eng::Localization::CurrentLanguage());
  RegisterUiTemplates();
  RegisterDialogIcons();
  RegisterHudPictures();
  RegisterRacketPictures();
  RegisterCharacterFaces();
  RegisterTutorialPictures();
  CityShaders::Declare();
  eng::Engine::AddQuitHook(eng::PlayerPrefs::Shutdown);
  // The lambda holds its own copies of the two options, so it does not depend on main's locals
  // when the engine runs it. Objects that a scene needs belong in here, not after LoadScene.
  eng::Engine::SetScene([acceptPolicy, debugScene] {
    // Without a debug scene the city is built alone; a debug scene that WithGame accepts is built
    // on top of the city, and any other one replaces it.
    if (debugScene.empty() || DebugScene::WithGame(debugScene)) BuildCityScene();
    if (!debugScene.empty()) DebugScene::Build(debugScene);
    eng::GameObject::Create("HeadlessConsent")->AddComponent<HeadlessConsent>()->press = acceptPolicy;
    if (!eng::Settings::Get("input.script", "").empty()) eng::GameObject::Create("ScriptedInput")->AddComponent<ScriptedInput>();
  });
  eng::Engine::LoadScene();
  const int frames = render.frames;
  eng::Log::Milestone("Scene built; running " + (frames > 0 ? std::to_string(frames) + " frames" : std::string("until quit")));
  // Has to be set before the frames run, since HeadlessConsent reads it in its Update. A
  // screenshot run counts as windowless; the NoDisplay case below sets it for the other one.
  HeadlessConsent::windowless = !render.screenshot.empty();
  switch (eng::platform::RenderApp::Run(render)) {
    case eng::platform::RenderOutcome::NoDisplay:
      eng::Log::Milestone("No display found: running headless without a window (--screenshot FILE.png draws frames offscreen)");
      HeadlessConsent::windowless = true;
      // The render loop did not run, so the engine's own loop takes over with the same frame
      // count.
      eng::Engine::Run(frames);
      break;
    case eng::platform::RenderOutcome::Failed:
      eng::Engine::Shutdown();
      eng::AudioBackend::Set(nullptr);
      LogOutput::Uninstall();
      return 1;
    case eng::platform::RenderOutcome::Done:
      break;
  }
  // The engine goes first, while the audio backend and the log are still there for whatever its
  // shutdown plays or writes. The log output goes last, so the final milestone still reaches it.
  eng::Engine::Shutdown();
  eng::AudioBackend::Set(nullptr);
  eng::Log::Milestone("Stopped cleanly.");
  LogOutput::Uninstall();
  return 0;
}
