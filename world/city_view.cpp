#include "world/city_view.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/physics/layer_mask.h"
#include "engine/render/sprite_library.h"
#include "engine/scene3d/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_node.h"
#include "world/builder.h"
#include "world/cam_mover.h"
#include "world/city_layout.h"
#include "world/photo_mode.h"
#include "world/select_progress_bar.h"
#include "world/strange_airplane.h"

using eng::Vector3;
using eng::render::PixelImage;

namespace {
// Below the main layer's windows, so every window covers the controls.
constexpr int kControlsSortingOrder = 90;
constexpr const char* kPhotoIcon = "UI/Icons/PhotoMode";
constexpr const char* kRotateIcon = "UI/Icons/RotateGhost";
constexpr int kIconSize = 128;

// A white pictogram on transparent ground; inside(x, y) with y up, both in 0..1.
template <class Inside>
PixelImage Pictogram(Inside inside) {
  PixelImage image(kIconSize, kIconSize);
  for (int row = 0; row < kIconSize; ++row)
    for (int x = 0; x < kIconSize; ++x)
      if (inside((x + 0.5f) / kIconSize, 1 - (row + 0.5f) / kIconSize)) image.Set(x, row, {255, 255, 255, 255});
  return image;
}

// A camera body with a hump and a lens cut out as a ring.
bool CameraShape(float x, float y) {
  const float dx = x - 0.5f, dy = y - 0.45f, r = std::sqrt(dx * dx + dy * dy);
  const bool body = x > 0.12f && x < 0.88f && y > 0.22f && y < 0.7f;
  const bool hump = x > 0.36f && x < 0.64f && y >= 0.7f && y < 0.8f;
  return (body || hump) && !(r > 0.12f && r < 0.18f);
}

// Three quarters of a ring with an arrow head at its open end.
bool RotateShape(float x, float y) {
  const float dx = x - 0.5f, dy = y - 0.5f, r = std::sqrt(dx * dx + dy * dy);
  const float angle = std::atan2(dy, dx);
  const bool ring = r > 0.26f && r < 0.36f && angle > -2.4f;
  const float hx = x - 0.22f, hy = y - 0.35f;
  const bool head = hy < 0.12f && hy > -0.14f + std::fabs(hx) * 1.1f && hy < 0.12f - std::fabs(hx) * 0.2f && std::fabs(hx) < 0.16f;
  return ring || head;
}

eng::ui::Button* IconButton(eng::ui::UiNode node, const char* icon) {
  node.AddImage("", eng::Color(0.1f, 0.09f, 0.12f, 0.8f));
  eng::ui::Button* button = node.AddButton();
  node.Child("Icon").Stretch().Size({-36, -36}).AddImage(icon)->SetRaycastTarget(false);
  return button;
}

}  // namespace

void CityView::RegisterTemplates() {
  SelectProgressBar::RegisterTemplate();
  // Drawn once per process; every scene load registers the same pictures again.
  static const PixelImage photo = Pictogram(CameraShape), rotate = Pictogram(RotateShape);
  eng::render::SpriteLibrary::Register(kPhotoIcon, photo);
  eng::render::SpriteLibrary::Register(kRotateIcon, rotate);
}

void CityView::SetUpRig(CamMover& rig) {
  rig._minMaxValue = {40, 450};
  rig._zoomSteps = {
      {40, 35, 60, true, false, 300, 700, 1},
      {160, 50, 100, false, false, 400, 1100, 0},
      {300, 58, 150, false, false, 500, 1600, 0},
      {450, 65, 200, false, false, 700, 2200, 0},
  };
  rig._camMinMoveSens = 20;
  rig._camMoveSens = 210;
}

CamMover* CityView::Build(eng::Camera* camera) {
  // Over the first segment of the first street slot, where the first player of a region builds.
  const Vector3 start = CityLayout::SlotPosition(1) + Vector3{0, 0, CityLayout::SegmentLength / 2};
  eng::GameObject* rigObject = eng::GameObject::Create("CameraRig");
  eng::GameObject* pivot = eng::GameObject::Create("CameraPivot", rigObject->transform());
  pivot->transform()->SetPosition(start);
  eng::GameObject* camPoint = eng::GameObject::Create("DefaultCamPoint", rigObject->transform());
  auto* rig = rigObject->AddComponent<CamMover>();
  rig->_originPoint = pivot->transform();
  rig->_defaultCamPoint = camPoint->transform();
  SetUpRig(*rig);
  const float width = (CityLayout::Columns - 1) * CityLayout::ColumnSpacing, length = CityLayout::Rows * CityLayout::RowLength;
  // The plots of the outer columns and a little ground beyond them.
  const float west = CityLayout::RoadX - CityLayout::PlotOffset - 15, east = CityLayout::RoadX + width + CityLayout::PlotOffset + 15;
  rig->_horizontalBorders = {west, east};
  rig->_verticalBorders = {-CityLayout::JunctionSize - 15, length};
  rig->GoToPoint(start);

  if (camera) {
    auto* flight = camera->gameObject()->AddComponent<StrangeAirplane>();
    flight->_moveSpeed = 60;
    flight->_moveSmooth = 0.25f;
    flight->_rotSpeed = 15;
    flight->_rotationSmooth = 0.12f;
  }

  eng::ui::UiNode controls = eng::ui::UiNode::CreateCanvas("MapControls", kControlsSortingOrder);
  eng::ui::UiNode aim = controls.Child("AimPoint").Anchors({0.5f, 0.6f}, {0.5f, 0.6f}).Size({10, 10});
  eng::ui::UiNode rotate = controls.Child("RotateButton").Anchors({0, 0}, {0, 0}).Size({130, 130});
  eng::ui::Button* rotateButton = IconButton(rotate, kRotateIcon);
  auto* builder = rigObject->AddComponent<Builder>();
  builder->_inScreenPoint = aim.object()->transform();
  builder->_rotateButton = rotateButton;
  builder->_rotateButtonFX = rotate.object()->GetComponent<eng::ui::Image>();
  builder->_rotateButtonOffsetOnScreen = {0, -140, 0};
  builder->_placeMask = eng::LayerMask::GetMask({"Ground", "Road"});

  // On the right edge, above the main HUD's bottom bar.
  eng::ui::UiNode photo = controls.Child("PhotoModeButton").Anchors({1, 0}, {1, 0}).Pivot({1, 0}).Position({-30, 270}).Size({130, 130});
  auto* photoMode = rigObject->AddComponent<PhotoMode>();
  photoMode->_changePhotoModeButton = IconButton(photo, kPhotoIcon);
  return rig;
}
