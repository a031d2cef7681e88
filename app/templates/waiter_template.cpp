// "UI/Waiter": a full-screen overlay that swallows taps while a reply is awaited, with a busy icon.
#include "app/templates/ui_templates.h"
#include "core/ui/respond_waiter.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_node.h"

namespace {
void BuildWaiter(eng::ui::UiNode root) {
  root.Add<eng::ui::Canvas>()->SetSortingOrder(ui_sorting::kWaiter);
  root.Add<RespondWaiter>();
  root.Child("Blocker").Stretch().AddImage("UI/Backgrounds/Dim", eng::Color(0, 0, 0, 0.45f));
  root.Child("Spinner").Size({180, 180}).AddImage("UI/Icons/Busy");
}
}  // namespace

eng::Template WaiterTemplate() { return eng::ui::UiTemplate("Waiter", BuildWaiter); }
