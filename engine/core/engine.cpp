/*
 * Drives the frame loop and the loading of scenes. Reloads and the rest of a build are only
 * flagged when asked for and carried out at the end of Frame, once updates, tasks and drawing
 * steps are through with the objects. Run repeats Frame and waits out what is left of each frame's
 * time.
 */
#include "engine/core/engine.h"

#include <chrono>
#include <vector>

#include "engine/core/main_thread.h"
#include "engine/core/task.h"
#include "engine/core/time.h"
#include "engine/core/world.h"

namespace eng {
namespace {
struct Step {
  int id;
  std::function<void()> fn;
};
std::vector<Step> g_inputSteps;
std::vector<Step> g_endSteps;
std::vector<std::function<void()>> g_quitHooks;
int g_nextStepId = 1;

// Runs a copy, so a step may add or remove steps: an added one waits for the next run, a removed
// one still runs in this one.
void RunSteps(const std::vector<Step>& steps) {
  auto snapshot = steps;
  for (auto& s : snapshot) s.fn();
}
}  // namespace

std::function<void()> Engine::_scene;
std::vector<std::function<void()>> Engine::_later;
bool Engine::_restWanted = false;
bool Engine::_reloadPending = false;
bool Engine::_quitRequested = false;
int Engine::_sceneLoads = 0;

void Engine::SetScene(std::function<void()> builder) { _scene = std::move(builder); }

void Engine::LoadScene() {
  World::DestroyAll();
  // Cleared before the builder runs, since the builder adds the new scene's own later steps.
  _later.clear();
  _restWanted = false;
  ++_sceneLoads;
  if (_scene) {
    BuildScope scope;
    _scene();
  }
}

void Engine::ReloadScene() { _reloadPending = true; }

void Engine::BuildLater(std::function<void()> steps) { _later.push_back(std::move(steps)); }

void Engine::BuildRest() { _restWanted = !_later.empty(); }

void Engine::BuildRestNow() {
  _restWanted = false;
  std::vector<std::function<void()>> steps;
  // Emptied before the steps run: a step that calls BuildLater adds to a fresh list, which waits
  // for another BuildRest.
  steps.swap(_later);
  {
    BuildScope scope;
    for (auto& step : steps) step();
  }
  World::RunStarts();
}

void Engine::Frame(double unscaledDelta) {
  Time::BeginFrame(unscaledDelta);
  MainThread::Drain();
  RunSteps(g_inputSteps);
  World::RunStarts();
  World::RunUpdates();
  Scheduler::ResumeAll();
  World::RunLateUpdates();
  RunSteps(g_endSteps);
  World::EndOfFrame();
  if (_reloadPending) {
    // Cleared before loading, so a ReloadScene called by the builder holds for the next frame.
    _reloadPending = false;
    LoadScene();
  }
  if (_restWanted) BuildRestNow();
}

void Engine::Run(int maxFrames, int targetFps) {
  using Clock = std::chrono::steady_clock;
  auto last = Clock::now();
  auto frameBudget = targetFps > 0 ? std::chrono::duration<double>(1.0 / targetFps) : std::chrono::duration<double>(0);
  for (int frame = 0; !_quitRequested && (maxFrames == 0 || frame < maxFrames); ++frame) {
    // Measured from frame start to frame start, so the delta includes the wait; the first one is
    // close to zero.
    auto now = Clock::now();
    double delta = std::chrono::duration<double>(now - last).count();
    last = now;
    Frame(delta);
    // At 60 fps the budget is about 16.7 ms: a frame that took 5 ms leaves 11.7, and a slow one
    // leaves a negative rest.
    MainThread::SleepOrWake(frameBudget - (Clock::now() - now));
  }
}

int Engine::AddInputStep(std::function<void()> step) {
  g_inputSteps.push_back({g_nextStepId, std::move(step)});
  // Both lists draw on one id counter, so RemoveStep can search both without hitting a wrong step.
  return g_nextStepId++;
}

int Engine::AddEndOfFrameStep(std::function<void()> step) {
  g_endSteps.push_back({g_nextStepId, std::move(step)});
  return g_nextStepId++;
}

void Engine::RemoveStep(int id) {
  std::erase_if(g_inputSteps, [id](const Step& s) { return s.id == id; });
  std::erase_if(g_endSteps, [id](const Step& s) { return s.id == id; });
}

void Engine::AddQuitHook(std::function<void()> hook) { g_quitHooks.push_back(std::move(hook)); }

void Engine::Shutdown() {
  World::DestroyAll();
  // Hooks run in the order added, after the scene's objects are destroyed, so they see what that
  // teardown changed.
  for (auto& hook : g_quitHooks) hook();
}

// Quit hooks and the scene load count are kept.
void Engine::ResetForTests() {
  World::DestroyAll();
  MainThread::Drain();
  _reloadPending = false;
  _quitRequested = false;
  _scene = nullptr;
  _later.clear();
  _restWanted = false;
  g_inputSteps.clear();
  g_endSteps.clear();
  Time::Reset();
}

}  // namespace eng
