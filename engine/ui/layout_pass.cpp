/*
 * Lays out canvases by applying rectangles, fitting sizes and arranging groups, in that order. Run
 * picks the canvases that are due and hands their rectangles to Rebuild, which can also be called
 * alone for one tree. Fitting and arranging descend into active children only.
 */
#include "engine/ui/layout_pass.h"

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/screen.h"

namespace eng::ui {
namespace {
bool g_skipUnchanged = true;
uint64_t g_pass = 0;
uint64_t g_laidOut = 0;

template <class F>
void ForActiveChildren(RectTransform* rt, F&& f) {
  for (Transform* child : rt->children())
    if (auto* c = AsRect(child); c && Alive(c) && c->gameObject()->activeSelf()) f(c);
}

// Children go first, so a parent's fitter measures children whose own fitters have already run.
void FitUp(RectTransform* rt) {
  ForActiveChildren(rt, FitUp);
  rt->gameObject()->ForEachLayoutKind<ContentSizeFitter>(layout_kind::kContentSizeFitter, [](ContentSizeFitter* f) {
    if (f->isActiveAndEnabled()) f->Fit();
    return true;
  });
}

// The parent goes first, since its group may resize the rectangles that the groups below divide
// up.
void ArrangeDown(RectTransform* rt) {
  rt->gameObject()->ForEachLayoutKind<LayoutGroup>(layout_kind::kLayoutGroup, [](LayoutGroup* g) {
    if (g->isActiveAndEnabled()) g->Arrange();
    return true;
  });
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
  ++g_pass;
  for (Canvas* c : Canvas::SortedForHits()) {
    RectTransform* rt = c->rectTransform();
    // The pass test holds for a canvas not seen in the pass just before: last seen in 6, it is due
    // in 8.
    const bool due = !g_skipUnchanged || c->_rootPass + 1 != g_pass || rt->layoutChanged() || rt->parentRect() ||
                     c->_laidOutWidth != Screen::width() || c->_laidOutHeight != Screen::height();
    // Recorded for skipped canvases too; otherwise they would look absent in the next pass.
    c->_rootPass = g_pass;
    if (!due) continue;
    c->_laidOutWidth = Screen::width();
    c->_laidOutHeight = Screen::height();
    ++g_laidOut;
    // Cleared before the work, because clearing afterwards would lose the marks that the layout's
    // own writes set.
    rt->ClearLayoutChanged();
    c->FitToScreen();
    Rebuild(rt);
  }
}

void LayoutPass::SetSkipUnchanged(bool skip) { g_skipUnchanged = skip; }

uint64_t LayoutPass::canvasesLaidOut() { return g_laidOut; }

}  // namespace eng::ui
