/*
 * Keeps the list of enabled canvases, fits root canvases to the screen and ties the UI to the
 * engine's frame. The first canvas enabled adds the input and end-of-frame steps; the last one
 * disabled removes them and resets the event system. EventSystem picks its targets in the order
 * that SortedForHits derives from the same list.
 */
#include "engine/ui/canvas.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/ui/event_system.h"
#include "engine/ui/layout_pass.h"
#include "engine/ui/pointer_input.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/screen.h"

namespace eng::ui {
namespace {
// Step ids from the engine, meaningful only while a canvas is enabled.
int g_inputStep = 0;
int g_endStep = 0;
}  // namespace

std::vector<Canvas*> Canvas::_enabled;

void Canvas::SetScaleFactor(float s) {
  // Written as a negation so that NaN is rejected too.
  if (!(s > 0)) return;
  _scaleFactor = s;
  MarkLayoutChanged();
  if (isActiveAndEnabled()) FitToScreen();
}

RectTransform* Canvas::rectTransform() const { return AsRect(transform()); }

bool Canvas::isRootCanvas() const {
  for (Transform* t = transform()->parent(); t; t = t->parent())
    if (GameObject* go = t->gameObject(); Alive(go) && !go->ForEachLayoutKind<Canvas>(layout_kind::kCanvas, [](Canvas*) { return false; }))
      return false;
  return true;
}

void Canvas::FitToScreen() {
  RectTransform* rt = rectTransform();
  if (!rt || !isRootCanvas()) return;
  float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
  rt->SetLocalScale({_scaleFactor, _scaleFactor, 1});
  rt->SetLocalPosition({w / 2, h / 2, 0});
  rt->SetPivot({0.5f, 0.5f});
  rt->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  // Dividing by the scale cancels the local scale: a 1920-pixel width at scale 2 gives a size of
  // 960, which again covers 1920 pixels.
  rt->SetSizeDelta({w / _scaleFactor, h / _scaleFactor});
}

std::vector<Canvas*> Canvas::SortedForHits() {
  std::vector<Canvas*> out;
  // Walking backwards lists later enabled canvases first, and the stable sort keeps that order on
  // ties.
  for (auto it = _enabled.rbegin(); it != _enabled.rend(); ++it)
    if ((*it)->isRootCanvas() && (*it)->rectTransform()) out.push_back(*it);
  std::stable_sort(out.begin(), out.end(), [](Canvas* a, Canvas* b) { return a->_sortingOrder > b->_sortingOrder; });
  return out;
}

void Canvas::OnEnable() {
  _enabled.push_back(this);
  FitToScreen();
  if (_enabled.size() == 1) {
    PointerInput::TakeChanges();  // presses made while nothing could take them
    g_inputStep = Engine::AddInputStep([] {
      // Layout runs first so that hit tests see current rectangles.
      LayoutPass::Run();
      EventSystem::Process();
    });
    g_endStep = Engine::AddEndOfFrameStep([] { LayoutPass::Run(); });
  }
}

void Canvas::OnDisable() {
  std::erase(_enabled, this);
  if (_enabled.empty()) {
    Engine::RemoveStep(g_inputStep);
    Engine::RemoveStep(g_endStep);
    EventSystem::Reset();
  }
}

}  // namespace eng::ui
