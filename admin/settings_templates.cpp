// The single-value settings screen "Admin/SettingsEditor" and the full configuration editor
// "Admin/ConfigEditor".
#include <memory>

#include "admin/admin_templates.h"
#include "admin/admin_widgets.h"
#include "admin/level_settings_display.h"
#include "admin/level_settings_unit.h"
#include "admin/main_config_setter.h"
#include "admin/main_settings_display.h"
#include "admin/settings_editor_hud.h"
#include "engine/ui/image.h"

namespace {
using eng::Color;
using eng::ui::UiNode;
namespace w = admin_widgets;

const Color kCaption(0.7f, 0.75f, 0.85f, 1);
const Color kGrey(0.35f, 0.35f, 0.42f, 1);

// A button whose label is smaller than the default, for the long setting names.
eng::ui::Button* SmallButton(const UiNode& parent, const std::string& label, float x, float y, float width) {
  // w::Button hands its label back through the last argument, and the smaller font is set on it
  // afterwards. The code relies on that pointer having been filled.
  eng::ui::Text* text = nullptr;
  eng::ui::Button* button = w::Button(parent, label, x, y, width, w::kFieldHeight, Color(0.25f, 0.5f, 0.8f, 1), &text);
  text->SetFontSize(16);
  return button;
}

// Single values ------------------------------------------------------------------------------------

constexpr size_t kLevelRows = 10;

// The screen component is added before its widgets, because the loops below store their input
// fields in it and tie their buttons to its methods. Single values fill the left side, the level
// table the right.
void BuildSettingsEditor(UiNode root) {
  root.Stretch();
  auto* screen = root.Add<SettingsEditorHUD>();
  UiNode bar = w::TitleBar(root, "Settings");
  // Click listeners hold this handle instead of the raw pointer, so a click that arrives after the
  // screen is gone finds it empty and does nothing.
  eng::Handle<SettingsEditorHUD> self(screen);
  auto bind = [self](eng::ui::Button* button, void (SettingsEditorHUD::*operation)()) {
    button->onClick.AddPersistentListener([self, operation] {
      if (self) (self.get()->*operation)();
    });
  };
  bind(w::Button(bar, "Add product", w::kScreenWidth - 660, 16, 200, 48, kGrey), &SettingsEditorHUD::AddProduct);
  bind(w::Button(bar, "Edit product", w::kScreenWidth - 440, 16, 200, 48, kGrey), &SettingsEditorHUD::EditProduct);
  bind(w::Button(bar, "Get products", w::kScreenWidth - 220, 16, 200, 48, kGrey), &SettingsEditorHUD::GetProducts);

  // One line of the left column: the caption, the screen member that receives the input field and
  // the method its button calls. Pointers to members let one loop build rows that differ only in
  // these three.
  struct Single {
    const char* name;
    eng::Handle<eng::ui::InputField> SettingsEditorHUD::*field;
    void (SettingsEditorHUD::*set)();
  };
  const Single singles[] = {
      {"userInitialBalance", &SettingsEditorHUD::_userInitialBalanceInputField, &SettingsEditorHUD::SetInitialBalance},
      {"buildDestroyMultiplexor", &SettingsEditorHUD::_buildDestroyMultiplexorInputField,
       &SettingsEditorHUD::SetBuildDestroyMultiplexor},
      {"newUserDwellerCount", &SettingsEditorHUD::_newUserDwellerCountInputField,
       &SettingsEditorHUD::SetNewUserDwellerCount},
      {"dwellerInitialBalance", &SettingsEditorHUD::_dwellerInitialBalanceInputField,
       &SettingsEditorHUD::SetDwellerInitialBalance},
      {"perkSellFeePercent", &SettingsEditorHUD::_perkSellFeePercentInputField, &SettingsEditorHUD::SetPerkSellFeePercent},
      {"dwellersIncreaseRate", &SettingsEditorHUD::_dwellersIncreaseRateInputField,
       &SettingsEditorHUD::SetDwellersIncreaseRate},
      {"dwellersDecreaseRate", &SettingsEditorHUD::_dwellersDecreaseRateInputField,
       &SettingsEditorHUD::SetDwellersDecreaseRate},
  };
  // Rows start 24 below the bar and are 84 apart. Each button is lowered by the caption height so
  // that it stands level with the input box and not with the caption above it.
  float y = w::kBarHeight + 24;
  for (const Single& single : singles) {
    // The member pointer is applied before the assignment, so the new field lands in the screen
    // member that this row names.
    screen->*single.field = w::Field(root, single.name, 40, y, 260);
    bind(SmallButton(root, std::string("Set ") + single.name, 320, y + w::kCaptionHeight, 340), single.set);
    y += 84;
  }

  w::Label(root, "Level table", 760, w::kBarHeight + 16, 400, 30, 24, kCaption);
  y = w::kBarHeight + 48;
  // Each pass gathers the three inputs of one level in a local record and moves it into the screen
  // once it is complete, so _levels has the order of the rows on screen.
  for (size_t i = 0; i < kLevelRows; ++i) {
    SettingsEditorHUD::Level level;
    // Names count from 1 while the index counts from 0: the first row is "level1", the last
    // "level10".
    level.Name = "level" + std::to_string(i + 1);
    UiNode row = w::Place(root, level.Name, 760, y, 1100, w::kCaptionHeight + w::kFieldHeight);
    w::Label(row, level.Name, 0, w::kCaptionHeight, 130, w::kFieldHeight);
    // Positions are relative to the row. The fields start 220 apart, which is a width of 200 and a
    // gap of 20.
    level.NewDwellersCountInputField = w::Field(row, "New dwellers", 140, 0, 200);
    level.ExperinceThresholdInputField = w::Field(row, "Experience", 360, 0, 200);
    level.BusinessRatingReqInputField = w::Field(row, "Business rating", 580, 0, 200);
    screen->_levels.push_back(std::move(level));
    y += 76;
  }
  // After the loop y is already one step below the last row: 48 + 10 * 76 = 808 under the bar, so
  // the button stands at 816.
  bind(w::Button(root, "Set levels", 760, y + 8, 260, 48), &SettingsEditorHUD::SetLevels);
}

// Full configuration --------------------------------------------------------------------------------

enum class Kind { Integer, Decimal, Toggle };
// The field name serves three purposes in MakeRow: object name, parameter name and button label.
// The kind picks the parameter class and with it a text box or a toggle.
struct ConfigRow {
  const char* field;
  Kind kind;
};
// The rows in screen order, each saving the setting of its record field.
constexpr ConfigRow kConfigRows[] = {
    {"version", Kind::Integer},
    {"onlySelfDwellers", Kind::Integer},
    {"pushMinIntervall", Kind::Integer},
    {"userInitialBalance", Kind::Integer},
    {"userBankruptBalance", Kind::Integer},
    {"buildDestroyMultiplexor", Kind::Decimal},
    {"newUserDwellerCount", Kind::Integer},
    {"dwellerInitialBalance", Kind::Integer},
    {"dwellerInfiniteBalance", Kind::Toggle},
    {"perkSellFeePercent", Kind::Integer},
    {"dwellersIncreaseRate", Kind::Decimal},
    {"dwellersDecreaseRate", Kind::Decimal},
    {"ratingCalcPeriod", Kind::Integer},
    {"BusinessGoodRatingCoeff", Kind::Decimal},
    {"BusinessNormalRatingCoeff", Kind::Decimal},
    {"BusinessBadRatingCoeff", Kind::Decimal},
    {"BusinessGoodRatingPerkPriceChangePercent", Kind::Integer},
    {"BusinessNormalRatingPerkPriceChangePercent", Kind::Integer},
    {"BusinessBadRatingPerkPriceChangePercent", Kind::Integer},
};
// The 19 rows fill one column of ten and one of nine. A third column would start at 20 + 2 * 620 =
// 1260, exactly where the level table begins, so more than 20 rows need a new layout.
constexpr size_t kRowsPerColumn = 10;
constexpr float kRowWidth = 600;
// The value takes 140 of the row's 600; after a gap of 10 the apply button gets the remaining 450.
constexpr float kValueWidth = 140;
// This is the left edge a third settings column would have. It must move along if the row width or
// the gap of 20 between columns changes.
constexpr float kLevelsLeft = 1260;
constexpr float kLevelsWidth = w::kScreenWidth - kLevelsLeft - 20;

// A row: its field (or toggle) and its apply button, under one object named by the setting.
std::unique_ptr<MainSettingsDisplay::Parametr> MakeRow(UiNode root, const ConfigRow& row, float x, float y) {
  UiNode node = w::Place(root, row.field, x, y, kRowWidth, w::kFieldHeight);
  // Both branches end by moving their object in here, so that the name and the button, which every
  // kind has, are set once below.
  std::unique_ptr<MainSettingsDisplay::Parametr> parametr;
  if (row.kind == Kind::Toggle) {
    // The concrete type is kept until its toggle is stored, since InputField is set on the derived
    // class and only the base class is held afterwards.
    auto toggle = std::make_unique<MainSettingsDisplay::BoolParametr>();
    // A lighter box behind the toggle, which the screen's dark ground would hide.
    UiNode value = w::Place(node, "Value", 0, 0, kValueWidth, w::kFieldHeight);
    value.AddImage("", Color(0.2f, 0.22f, 0.28f, 1));
    toggle->InputField = w::Toggle(value, "on", 6, 0);
    parametr = std::move(toggle);
  } else {
    // Integer and decimal rows differ only in the class created. Their common base lets the text
    // field be built and stored once for both.
    std::unique_ptr<MainSettingsDisplay::SomeParametr> text;
    if (row.kind == Kind::Integer) text = std::make_unique<MainSettingsDisplay::IntParametr>();
    else text = std::make_unique<MainSettingsDisplay::FloatParametr>();
    text->InputField = w::BareField(node, "Field", 0, 0, kValueWidth);
    parametr = std::move(text);
  }
  parametr->ParamName = row.field;
  // Starting at 150 with a width of 450, the button ends at the row's right edge of 600.
  parametr->applyButton = SmallButton(node, std::string("Set ") + row.field, kValueWidth + 10, 0,
                                      kRowWidth - kValueWidth - 10);
  return parametr;
}

// One line of the level table, built as a template because the number of levels is not fixed here.
// Its anchors coincide in one corner, so the line keeps the given size whatever the size of its
// parent.
eng::Template LevelUnit() {
  return eng::ui::UiTemplate("Admin/LevelSettingsUnit", [](UiNode root) {
    root.Anchors({0, 1}, {0, 1}).Pivot({0, 1}).Size({kLevelsWidth - 16, w::kFieldHeight + 8});
    root.AddImage("", Color(0.14f, 0.16f, 0.22f, 1));
    auto* unit = root.Add<LevelSettingsUnit>();
    float x = 8;
    // Every call places a field at the current x and then moves x past it with a gap of 6. The
    // first stands at 8, the second at 8 + 100 + 6 = 114, the third at 200.
    auto field = [&](const char* name, float width) {
      eng::ui::InputField* input = w::BareField(root, name, x, 4, width, 20);
      x += width + 6;
      return input;
    };
    // The order of these calls is the order on screen. It has to match the headers in
    // BuildConfigEditor, and so do the widths.
    unit->_keyText = field("Key", 100);
    unit->_newDwellersCount = field("New dwellers", 80);
    unit->_experienceThreshold = field("Experience", 100);
    unit->_businessRatingReq = field("Rating", 80);
    unit->_loginRewardsInfo = field("Login rewards", 80);
    unit->_daily = field("Daily ads", 70);
    unit->_fixed = field("Fixed ad", 70);
  });
}

// Three components share the root and work on separate areas: the setter has the version controls
// in the bar, the settings display owns the rows, and the level display fills the list on the
// right.
void BuildConfigEditor(UiNode root) {
  root.Stretch();
  auto* setter = root.Add<MainConfigSetter>();
  UiNode bar = w::TitleBar(root, "Configuration");
  w::Label(bar, "Settings version", 660, 18, 230, w::kFieldHeight, 24);
  setter->_versionText = w::BareField(bar, "Settings version", 900, 18, 160);
  setter->_changeVersionButton = w::Button(bar, "Change version", 1080, 18, 240, w::kFieldHeight);

  w::Label(root, "Settings: each row saves its own value", 20, w::kBarHeight + 16, 900, 30, 24, kCaption);
  auto* display = root.Add<MainSettingsDisplay>();
  size_t index = 0;
  for (const ConfigRow& row : kConfigRows) {
    // The integer division comes before the cast and yields whole columns; cast first, it would
    // shift each row sideways. Index 13 is column 1, row 3: x = 640, and y is 50 + 192 = 242 below
    // the bar.
    const float x = 20 + static_cast<float>(index / kRowsPerColumn) * (kRowWidth + 20);
    const float y = w::kBarHeight + 50 + static_cast<float>(index % kRowsPerColumn) * 64;
    // The row object moves into the display, which owns it from here on, next to the setting name
    // it is listed under.
    display->_rows.push_back({row.field, MakeRow(root, row, x, y)});
    ++index;
  }

  auto* levels = root.Add<LevelSettingsDisplay>();
  w::Label(root, "Level table (read only)", kLevelsLeft, w::kBarHeight + 16, 600, 30, 24, kCaption);
  // Titles and widths are paired by index and the loop runs over the titles, so a new title needs
  // a width too.
  const char* headers[] = {"Key", "Dwellers", "Experience", "Rating", "Logins", "Daily", "Fixed"};
  const float widths[] = {100, 80, 100, 80, 80, 70, 70};
  // The start offset of 8 and the gap of 6 repeat those of LevelUnit. A change on one side alone
  // pushes the titles off their columns.
  float x = kLevelsLeft + 8;
  for (size_t i = 0; i < std::size(headers); ++i) {
    w::Label(root, headers[i], x, w::kBarHeight + 50, widths[i], 26, 18, Color(0.6f, 0.62f, 0.7f, 1));
    x += widths[i] + 6;
  }
  // The headers stand in the list's caption line.
  levels->_unitsParent = w::RowList(root, "", w::kBarHeight + 50, 1080 - w::kBarHeight - 70, kLevelsLeft,
                                    kLevelsWidth);
  // The display receives the template, not a finished line; no level line is built in this
  // function.
  levels->_levelSettingsUnitPrefab = LevelUnit();
}
}  // namespace

eng::Template SettingsEditorTemplate() { return eng::ui::UiTemplate("Admin/SettingsEditor", BuildSettingsEditor); }
eng::Template ConfigEditorTemplate() { return eng::ui::UiTemplate("Admin/ConfigEditor", BuildConfigEditor); }
