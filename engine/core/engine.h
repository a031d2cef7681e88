#pragma once
// The frame loop. One frame, in this order:
//   1. time advances; work handed over by other threads runs (MainThread::Drain)
//   2. input steps (the input layer and the window feed them)
//   3. Start of newly enabled components, then Update in registration order
//   4. frame tasks resume in start order
//   5. LateUpdate
//   6. end-of-frame steps (drawing), delayed destroys, freeing of destroyed objects, a pending scene load,
//      or the rest of the scene's build once asked for (BuildRest)
#include <functional>
#include <string>
#include <vector>

namespace eng {

class Engine {
 public:
  // Scene: a builder that makes all its objects.
  static void SetScene(std::function<void()> builder);
  // Builds the scene now (the first load).
  static void LoadScene();
  // Destroys every object and builds the scene again at the end of the current frame.
  static void ReloadScene();
  static int sceneLoadCount() { return _sceneLoads; }

  // Inside a scene builder: steps that build the rest of the scene later, when BuildRest asks for them. A new
  // load drops the steps of the scene before.
  static void BuildLater(std::function<void()> steps);
  // Builds the steps left for later at the end of this frame, in the order given and in one build scope,
  // then starts every component waiting for its Start: the next frame's hand-over of work finds the whole
  // scene built and started. Nothing when no step is left.
  static void BuildRest();
  // No step is left for later.
  static bool sceneComplete() { return _later.empty(); }

  // One frame with the given unscaled delta in seconds.
  static void Frame(double unscaledDelta);
  // Real-time loop until Quit() or maxFrames (0 = no limit); frame pacing at targetFps (0 = none).
  static void Run(int maxFrames = 0, int targetFps = 60);
  static void Quit() { _quitRequested = true; }
  static bool quitRequested() { return _quitRequested; }

  static int AddInputStep(std::function<void()> step);
  static int AddEndOfFrameStep(std::function<void()> step);
  static void RemoveStep(int id);
  // Runs at shutdown (after the last frame): preferences are saved here.
  static void AddQuitHook(std::function<void()> hook);
  static void Shutdown();

  // Unloads the scene and resets time and steps (tests).
  static void ResetForTests();

 private:
  static void BuildRestNow();

  static std::function<void()> _scene;
  static std::vector<std::function<void()>> _later;
  static bool _restWanted;
  static bool _reloadPending;
  static bool _quitRequested;
  static int _sceneLoads;
};

}  // namespace eng
