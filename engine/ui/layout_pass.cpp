#include "engine/ui/layout_pass.h"

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"

namespace eng::ui {
namespace {
template <class F>
void ForActiveChildren(RectTransform* rt, F&& f) {
  for (Transform* child : rt->children())
    if (auto* c = dynamic_cast<RectTransform*>(child); c && Alive(c) && c->gameObject()->activeSelf()) f(c);
}

void FitUp(RectTransform* rt) {
  ForActiveChildren(rt, FitUp);
  for (auto* f : rt->gameObject()->GetComponents<ContentSizeFitter>())
    if (f->isActiveAndEnabled()) f->Fit();
}

void ArrangeDown(RectTransform* rt) {
  for (auto* g : rt->gameObject()->GetComponents<LayoutGroup>())
    if (g->isActiveAndEnabled()) g->Arrange();
  ForActiveChildren(rt, ArrangeDown);
}
}  // namespace

void LayoutPass::Rebuild(RectTransform* root) {
  if (!Alive(root) || !root->gameObject()->activeInHierarchy()) return;
  root->Apply();
  FitUp(root);
  ArrangeDown(root);
}

void LayoutPass::Run() {
  for (Canvas* c : Canvas::SortedForHits()) {
    c->FitToScreen();
    Rebuild(c->rectTransform());
  }
}

}  // namespace eng::ui
