// The information map "UI/InformationMaps": the scope toggle top left, the legend of the current mode above
// the bottom bar (mode buttons, home street, close), the tenant-count marker template, the dimmer and the
// rising balance columns, at the 1080 x 1920 reference size.
#include <utility>

#include "app/templates/ui_templates.h"
#include "engine/core/game_object.h"
#include "engine/scene3d/material.h"
#include "engine/scene3d/mesh_filter.h"
#include "engine/scene3d/mesh_renderer.h"
#include "engine/text/localization.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_node.h"
#include "hud/informations_maps_hud.h"
#include "world/mask_colors.h"
#include "world/procedural_models.h"

namespace {
using eng::Color;
using eng::Localization;
using eng::ui::TextAnchor;
using eng::ui::UiNode;

const Color kPanel(0.1f, 0.09f, 0.12f, 0.86f);
const Color kButton(0.27f, 0.26f, 0.32f, 1);
const Color kGold(1, 0.82f, 0.35f, 1);

// The text goes on a new child, so the node itself can carry an image or a button. The label is
// returned for callers that want another colour.
eng::ui::Text* Label(UiNode node, const std::string& text, float size, TextAnchor align = TextAnchor::MiddleCenter) {
  eng::ui::Text* label = node.Child("Label").Stretch().AddText(text, size);
  label->SetAlignment(align);
  return label;
}

eng::ui::Button* FlatButton(UiNode node, Color color, const std::string& text, float size = 40) {
  node.AddImage("", color);
  eng::ui::Button* button = node.AddButton();
  Label(node, text, size);
  return button;
}

// A mode button: its own image is the gold frame shown while its mode is on, the face lies inside it.
eng::ui::Button* ModeButton(UiNode node, const std::string& text) {
  // The button's own image is the frame, so switching that image off removes the gold edge while
  // the face, a separate child, stays. The face is 16 px smaller both ways, which leaves an edge 8
  // px wide.
  node.AddImage("", kGold);
  eng::ui::Button* button = node.AddButton();
  UiNode face = node.Child("Face").Anchors({0, 0}, {1, 1}).Size({-16, -16});
  face.AddImage("", kButton);
  Label(face, text, 38);
  return button;
}

// One row of a legend: a swatch and its text.
void LegendRow(UiNode legend, int index, Color color, const std::string& text) {
  // The first row starts at 90, 10 px under the 80 px header, and the rows are 56 high in steps of
  // 64, which leaves 8 px between them.
  UiNode row = legend.Child("Row").Anchors({0, 1}, {1, 1}).Pivot({0.5f, 1}).Position({0, -90.0f - index * 64}).Size({-40, 56});
  row.Child("Swatch").Anchors({0, 0.5f}, {0, 0.5f}).Pivot({0, 0.5f}).Size({48, 48}).AddImage("", color);
  // Shifting by 34 while narrowing by 68 moves just the left edge: the text starts 68 px in, 20 px
  // after the swatch, and still reaches the row's right end.
  Label(row.Child("Text").Anchors({0, 0}, {1, 1}).Position({34, 0}).Size({-68, 0}), text, 34, TextAnchor::MiddleLeft);
}

struct LegendEntry {
  Color color;
  const char* key;
};

// A legend: a header that folds its rows in and out.
void Legend(UiNode root, const char* name, const char* titleKey, const std::vector<LegendEntry>& rows,
            eng::Handle<eng::GameObject>& legendRoot, eng::Handle<eng::ui::Button>& showHide,
            std::vector<eng::Handle<eng::GameObject>>& folded) {
  // Must keep step with the offsets in LegendRow. Four rows give 356: the last starts at 90 + 3 *
  // 64 = 282 and ends at 338, which leaves 18 px below it.
  const float height = 100.0f + static_cast<float>(rows.size()) * 64;
  UiNode legend = root.Child(name).Anchors({0, 0}, {0, 0}).Pivot({0, 0}).Position({24, 260}).Size({620, height});
  // The handles are passed by reference so that one function can fill the fields of three legends.
  // All three legends take the same place, 24 px above the 236 px bottom bar, so the window has to
  // show them one at a time.
  legendRoot = legend.object();
  UiNode body = legend.Child("Body").Stretch();
  body.AddImage("", kPanel);
  for (size_t i = 0; i < rows.size(); ++i) LegendRow(body, static_cast<int>(i), rows[i].color, Localization::Get(rows[i].key));
  // What folds is the body. The header is its sibling and not its child, so it stays visible and
  // can be tapped to unfold the rows again.
  folded.emplace_back(body.object());
  UiNode header = legend.Child("Header").Anchors({0, 1}, {1, 1}).Pivot({0.5f, 1}).Size({0, 80});
  showHide = FlatButton(header, Color(0.2f, 0.19f, 0.24f, 1), Localization::Get(titleKey), 36);
}

eng::Template Column(const char* name, Color color) {
  // One unit tall from its foot, so that its y scale is its height.
  auto mesh = std::make_shared<eng::MeshPtr>(ProceduralModels::Slab({7, 7}, 1, color));
  // Static, so both column templates share one material; the colour comes from the slab's mesh.
  // Tinting this material would change the income and the outcome columns alike.
  static const eng::MaterialPtr material = eng::Material::Create("Standard", "Column");
  // The lambda captures the shared pointer by value, which keeps the mesh alive as long as the
  // template. The static material needs no capture.
  return eng::Template{name, [mesh](eng::GameObject& root) {
                         root.AddComponent<eng::MeshFilter>()->SetSharedMesh(*mesh);
                         root.AddComponent<eng::MeshRenderer>()->SetSharedMaterial(material);
                       }};
}

eng::Template DwellersMarker() {
  return eng::ui::UiTemplate("DwellersMarker", [](UiNode root) {
    // No field keeps the parts of a marker, so code that fills one has to find them among its
    // children: keep their names and order. The count comes last so that it is drawn over the
    // plate and the button.
    root.Size({190, 76});
    // The plate stays behind the count when the marker hides its button.
    root.Child("Plate").Stretch().AddImage("", Color(0.1f, 0.09f, 0.12f, 0.8f));
    UiNode back = root.Child("Back").Stretch();
    back.AddImage("", Color(0.1f, 0.09f, 0.12f, 0.75f));
    back.AddButton();
    root.Child("Count").Stretch().AddText("", 44)->SetAlignment(TextAnchor::MiddleCenter);
  });
}

void BuildMaps(UiNode root) {
  root.Add<eng::ui::Canvas>()->SetSortingOrder(ui_sorting::kMainLayer);
  auto* window = root.Add<InformationsMapsHUD>();
  // The marker layer is the first child, so the title, legends and bottom bar added later are
  // drawn over markers that pass beneath them.
  UiNode markers = root.Child("Markers").Stretch();
  window->_dwellersMarkerParent = markers.object()->transform();
  window->_dwellersMarker = DwellersMarker();

  UiNode title = root.Child("Title").Anchors({0.5f, 1}, {0.5f, 1}).Pivot({0.5f, 1}).Position({0, -24}).Size({520, 100});
  title.AddImage("", kPanel);
  Label(title, Localization::Get("InformationMaps_Title"), 46)->SetColor(kGold);

  UiNode scope = root.Child("Scope").Anchors({0, 1}, {0, 1}).Pivot({0, 1}).Position({24, -150}).Size({360, 110});
  window->_allMyBussinessButtonsRoot = scope.object();
  // Both scope buttons fill the same node, with "All" on top. They act as one toggle, so the
  // window has to hide one whenever it shows the other.
  window->_myButton = FlatButton(scope.Child("My").Stretch(), Color(0.22f, 0.45f, 0.78f, 1), Localization::Get("InformationMaps_My"));
  window->_allButton = FlatButton(scope.Child("All").Stretch(), Color(0.16f, 0.58f, 0.56f, 1), Localization::Get("InformationMaps_All"));

  // The swatches are read from gradients in MaskColors, not typed in here, so the legend follows a
  // change to those gradients. Half full is the point 0.5 of the income gradient.
  Legend(root, "DwellersLegend", "InformationMaps_DwellersLegend",
         {{MaskColors::IncomeGradient().Evaluate(0), "InformationMaps_NoTenants"},
          {MaskColors::IncomeGradient().Evaluate(0.5f), "InformationMaps_HalfFull"},
          {MaskColors::IncomeGradient().Evaluate(1), "InformationMaps_Full"},
          {MaskColors::OutcomeGradient().Evaluate(1), "InformationMaps_FullSupplied"}},
         window->_dwellersLegendRoot, window->_showHideDwellersLegendButton, window->_showHideDwellersLegendGO);
  // The two finance swatches take opposite ends of their gradients: income at 1, outcome at 0.
  Legend(root, "FinancesLegend", "InformationMaps_FinancesLegend",
         {{MaskColors::IncomeMoneyGradient().Evaluate(1), "InformationMaps_Income"},
          {MaskColors::OutcomeMoneyGradient().Evaluate(0), "InformationMaps_Outcome"}},
         window->_financesLegendRoot, window->_showHideFinancesLegendButton, window->_showHideFinancesLegendGO);
  // These two colours are written out here and do not come from MaskColors, so a change there does
  // not reach this legend.
  Legend(root, "AlliancesLegend", "InformationMaps_AlliancesLegend",
         {{{1, 0.5f, 0.15f, 1}, "InformationMaps_Need"}, {{0.3f, 0.9f, 0.4f, 1}, "InformationMaps_Supplier"}},
         window->_alliancesLegendRoot, window->_showHideAlliancesLegendButton, window->_showHideAlliancesLegendGO);

  UiNode bar = root.Child("BottomBar").Anchors({0, 0}, {1, 0}).Pivot({0.5f, 0}).Size({0, 236});
  bar.AddImage("", kPanel);
  auto slot = [&](const char* name, int index) {
    // Slots are centred at odd tenths of the bar: index 0 at 0.1, index 4 at 0.9. At 1080 px a
    // slot is 216 wide, so the 196 px buttons have 20 px between them. A sixth button needs the
    // divisor 5 changed as well.
    return bar.Child(name).Anchors({(index + 0.5f) / 5, 0.5f}, {(index + 0.5f) / 5, 0.5f}).Position({0, -4}).Size({196, 180});
  };
  window->_dwellersTriggerButton = ModeButton(slot("Dwellers", 0), Localization::Get("InformationMaps_Dwellers"));
  window->_moneyBalanceTriggerButton = ModeButton(slot("Money", 1), Localization::Get("InformationMaps_Money"));
  window->_perkPairingTriggerButton = ModeButton(slot("Alliances", 2), Localization::Get("InformationMaps_Alliances"));
  window->_goToHomeButton = FlatButton(slot("Home", 3), kButton, Localization::Get("MainHUD_Home"));
  window->_heatMapsButton = FlatButton(slot("Close", 4), Color(0.6f, 0.22f, 0.22f, 1), Localization::Get("InformationMaps_Close"));

  // Created anew for this window, unlike the static column material, so changing its colour
  // affects no other user.
  auto dimmer = eng::Material::Create("Standard", "Dimmer");
  dimmer->SetColor("_Color", {0.45f, 0.45f, 0.47f, 1});
  window->_dimmerMaterial = dimmer;
  // As tall as the city's middle buildings: a column in the middle of the view stays in it at every zoom step.
  window->_minimalHeight = 3;
  // The column mesh is one unit tall, so the limits 3 and 16 can be used directly as its y scale.
  window->_maximallHeight = 16;
  window->_positiveColumnPrefab = Column("PositiveColumn", {0.2f, 0.78f, 0.3f, 1});
  window->_negativeColumnPrefab = Column("NegativeColumn", {0.85f, 0.2f, 0.16f, 1});
}
}  // namespace

eng::Template InformationMapsTemplate() { return eng::ui::UiTemplate("InformationMaps", BuildMaps); }
