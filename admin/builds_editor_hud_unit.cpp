/*
 * Turns a building type into editable text and reads that text back into the fields a call sends.
 * Init keeps a copy of the type, because EditBuild needs its id and ReadFields needs the limits
 * that found no field. Update enables the buttons by testing for empty text alone; whether a text
 * is a number is settled in ReadFields, where one bad field stops the whole send. The sending
 * itself is left to the BuildsEditorHUD found among the row's parents.
 */
#include "admin/builds_editor_hud_unit.h"

#include <set>

#include "admin/admin_numbers.h"
#include "admin/builds_editor_hud.h"
#include "admin/builds_editor_perk_unit_hud.h"
#include "admin/perk_editor.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

namespace {
using Field = eng::Handle<eng::ui::InputField>;

bool Filled(const Field& field) { return field && !field->text().empty(); }
std::string TextOf(const Field& field) { return field ? field->text() : ""; }
void Show(const Field& field, std::string text) {
  if (field) field->SetText(std::move(text));
}

// A limit field with its caption, shown and hidden together.
eng::GameObject& CaptionedField(eng::ui::InputField& field) {
  eng::Transform* parent = field.transform()->parent();
  return parent ? *parent->gameObject() : *field.gameObject();
}

// A missing field counts as unreadable too; after false, out must not be used.
bool Whole(const Field& field, const char* what, int64_t& out) {
  if (field && AdminNumbers::ReadInteger(field->text(), out)) return true;
  eng::Log::Error(std::string("Build row: the ") + what + " \"" + TextOf(field) + "\" is not a whole number; nothing is sent");
  return false;
}
}  // namespace

void BuildsEditorHUDUnit::Init(const BuildEditor::BuildType& buildType, bool isDisabled) {
  _buildType = buildType;
  Show(_nameInputField, std::string(buildType.name.Text()));
  Show(_descriptionInputField, std::string(buildType.description.Text()));
  Show(_buildCategoryInputField, std::string(buildType.buildCategory.Text()));
  Show(_dwellerCategoryInputField, std::string(buildType.dwellers.category.Text()));
  Show(_priceInputField, std::to_string(buildType.price));
  Show(_dwellersRentInputField, std::to_string(buildType.dwellersRent));
  Show(_landRentInputField, std::to_string(buildType.landRent));
  Show(_buildingTimeInputField, std::to_string(buildType.buildingTime));
  Show(_minimalLevelInputField, std::to_string(buildType.minUserLevel));
  _properties.Init(buildType);
  for (const auto& [name, value] : buildType.properties) eng::Log::Debug(name + " " + AdminNumbers::FormatDecimal(value));
  ShowLimits(buildType.dwellers.limits);
  if (_disabledToggle) _disabledToggle->SetIsOn(isDisabled);

  // The empty row is filled again on each load of the screen. Cells of the previous fill have to
  // go first, or each perk would have two cells and could be sent twice.
  for (auto& row : _perks)
    if (row) eng::Destroy(row->gameObject());
  _perks.clear();
  std::set<std::string> shown;
  auto countOf = [&buildType](const std::string& id) -> int64_t {
    for (const auto& p : buildType.perks.positive)
      if (p.perkId.Text() == id) return p.count;
    return 0;
  };
  auto needOf = [&buildType](const std::string& id) -> double {
    for (const auto& n : buildType.perks.negative)
      if (n.perkId.Text() == id) return n.opponentPerkCount;
    return 0;
  };
  // The perks the type makes or needs come first, in list order, then the other enabled perks at 0; a perk
  // the enabled list does not hold (a disabled one) keeps its cell and counts.
  const auto& perks = PerkEditor::LastPerksCatalogResponse.data.perks;
  auto named = [&buildType](const std::string& id) {
    for (const auto& p : buildType.perks.positive)
      if (p.perkId.Text() == id) return true;
    for (const auto& n : buildType.perks.negative)
      if (n.perkId.Text() == id) return true;
    return false;
  };
  // With a list of P, Q, R and a type that names only R, the cells come out as R, P, Q.
  for (bool ofType : {true, false})
    for (const PerkEditor::Perk& perk : perks) {
      const std::string id(perk._id.Text());
      // The order of the two tests matters: an id is marked as shown only in the pass it belongs
      // to. Inserting first would use up the unnamed perks in the first pass and leave them
      // without a cell.
      if (named(id) == ofType && shown.insert(id).second) AddPerkRow(std::string(perk.name.Text()), id, countOf(id), needOf(id));
    }
  // A perk outside the list has no known name, so its id serves as the label. ReadFields builds
  // the perk entries from the cells alone, so without this cell the next edit would drop the perk
  // from the type.
  auto keep = [&](const eng::json::NullableString& perkId) {
    const std::string id(perkId.Text());
    if (shown.insert(id).second) AddPerkRow(id + " (not enabled)", id, countOf(id), needOf(id));
  };
  for (const auto& p : buildType.perks.positive) keep(p.perkId);
  for (const auto& n : buildType.perks.negative) keep(n.perkId);
}

// Init fills the number fields from a blank type, and they are emptied afterwards so that Update
// keeps the buttons off until someone types real values. The zero limits serve only to make
// ShowLimits open that many fields; their text is cleared as well.
void BuildsEditorHUDUnit::InitEmptyPerks() {
  BuildEditor::BuildType empty;
  empty.dwellers.limits.assign(kNewTypeLimits, 0);
  Init(empty, false);
  for (auto* field : {&_priceInputField, &_dwellersRentInputField, &_landRentInputField, &_buildingTimeInputField,
                      &_minimalLevelInputField})
    Show(*field, "");
  for (eng::ui::InputField* limit : ShownLimits()) limit->SetText("");
}

void BuildsEditorHUDUnit::ShowLimits(const std::vector<int32_t>& limits) {
  if (limits.size() > _dwellersLimits.size())
    eng::Log::Warning("Build type " + _buildType._id.Text() + " has " + std::to_string(limits.size()) +
                      " dweller limits; the row shows " + std::to_string(_dwellersLimits.size()) + " and keeps the rest");
  // A type with 3 limits on a row with 5 fields shows fields 0 to 2 and hides the other two.
  // Visibility is also the record of how many limits there are: ShownLimits goes by it, and so
  // does what is sent.
  for (size_t i = 0; i < _dwellersLimits.size(); ++i) {
    if (!_dwellersLimits[i]) continue;
    const bool shown = i < limits.size();
    CaptionedField(*_dwellersLimits[i]).SetActive(shown);
    _dwellersLimits[i]->SetText(shown ? std::to_string(limits[i]) : "");
  }
}

std::vector<eng::ui::InputField*> BuildsEditorHUDUnit::ShownLimits() const {
  std::vector<eng::ui::InputField*> shown;
  for (const auto& field : _dwellersLimits)
    if (field && CaptionedField(*field).activeSelf()) shown.push_back(field.get());
  return shown;
}

void BuildsEditorHUDUnit::AddPerkRow(const std::string& name, const std::string& perkId, int64_t count, double need) {
  eng::GameObject* object = eng::Instantiate(_defaultPerkUnitGO, _perksParent.get());
  object->SetActive(true);
  auto* row = object->GetComponent<BuildsEditorPerkUnitHUD>();
  row->Init(name, perkId, count, need);
  _perks.emplace_back(row);
}

void BuildsEditorHUDUnit::OnEnable() {
  eng::Handle<BuildsEditorHUDUnit> self(this);
  // The listener id is kept so that OnDisable can take off this listener alone and a later enable
  // does not add a second one.
  if (_editButton) _editListener = _editButton->onClick.AddListener([self] { if (self) self->EditBuild(true); });
  if (_addButton) _addListener = _addButton->onClick.AddListener([self] { if (self) self->AddBuild(); });
}

void BuildsEditorHUDUnit::OnDisable() {
  if (_editButton) _editButton->onClick.RemoveListener(_editListener);
  if (_addButton) _addButton->onClick.RemoveListener(_addListener);
}

void BuildsEditorHUDUnit::Update() {
  _properties.Step();
  // Description and minimum level are left out of the test: a description may be empty, and the
  // level is needed only for an edit, where ReadFields checks it.
  bool ready = Filled(_nameInputField) && Filled(_buildCategoryInputField) && Filled(_dwellerCategoryInputField) &&
               Filled(_priceInputField) && Filled(_dwellersRentInputField) && Filled(_landRentInputField) &&
               Filled(_buildingTimeInputField);
  for (eng::ui::InputField* limit : ShownLimits()) ready = ready && !limit->text().empty();
  if (_editButton) _editButton->SetInteractable(ready);
  if (_addButton) _addButton->SetInteractable(ready);
}

// With withLevel false the level field is not looked at and the minimum level goes out as 0, which
// is how a new type is created.
std::optional<BuildEditor::BuildFields> BuildsEditorHUDUnit::ReadFields(bool withLevel) const {
  BuildEditor::BuildFields fields;
  fields.name = TextOf(_nameInputField);
  fields.description = TextOf(_descriptionInputField);
  fields.buildCategory = TextOf(_buildCategoryInputField);
  fields.dwellersCategory = TextOf(_dwellerCategoryInputField);
  int64_t level = 0;
  if (!Whole(_priceInputField, "price", fields.price) || !Whole(_dwellersRentInputField, "dwellers rent", fields.dwellersRent) ||
      !Whole(_landRentInputField, "land rent", fields.landRent) ||
      !Whole(_buildingTimeInputField, "building time", fields.buildingTime) ||
      (withLevel && !Whole(_minimalLevelInputField, "minimum level", level)))
    return std::nullopt;
  fields.minUserLevel = static_cast<int32_t>(level);
  const auto shown = ShownLimits();
  for (eng::ui::InputField* limit : shown) {
    int64_t value = 0;
    if (!AdminNumbers::ReadInteger(limit->text(), value)) {
      eng::Log::Error("Build row: the dweller limit \"" + limit->text() + "\" is not a whole number; nothing is sent");
      return std::nullopt;
    }
    fields.dwellersLimits.push_back(static_cast<int32_t>(value));
  }
  // Limits beyond the row's fields stay as the server has them.
  const auto& held = _buildType.dwellers.limits;
  // With 5 fields and 7 held limits, all 5 are shown and the last two are appended here, so an
  // edit does not cut them off. A row with hidden fields had room for all its limits and has
  // nothing to add.
  if (shown.size() == _dwellersLimits.size())
    for (size_t i = shown.size(); i < held.size(); ++i) fields.dwellersLimits.push_back(held[i]);
  for (const auto& row : _perks) {
    if (!row) continue;
    int64_t count = 0;
    double need = 0;
    if (!row->GetPerkCount(count) || !row->GetNeedCount(need)) {
      eng::Log::Error("Build row: the counts of perk " + row->GetPerkId() + " do not read; nothing is sent");
      return std::nullopt;
    }
    // One cell can give two entries: a count of 3 with a need of 0.5 sends both a positive and a
    // negative one. Values of 0 or below send none.
    if (count > 0) fields.perks.push_back(BuildEditor::PerkEntry::Of(BuildEditor::PositivePerk{row->GetPerkId(), count}));
    if (need > 0) fields.perks.push_back(BuildEditor::PerkEntry::Of(BuildEditor::NegativePerk{row->GetPerkId(), need}));
  }
  std::map<std::string, double> properties;
  // GetProperties logs its own reason for a failure, so none is added here.
  if (!_properties.GetProperties(properties)) return std::nullopt;
  fields.properties = std::move(properties);
  fields.disabled = _disabledToggle && _disabledToggle->isOn();
  return fields;
}

// On false onEnd does not run, so a caller that waits for it must test the result first. The
// callback captures copies and a handle to the screen, not this row, because StartInit destroys
// the row before onEnd is called.
bool BuildsEditorHUDUnit::EditBuild(bool initAfter, std::function<void(bool)> onEnd) {
  auto* screen = gameObject()->GetComponentInParent<BuildsEditorHUD>();
  auto fields = ReadFields(true);
  if (!fields || !screen) return false;
  eng::Handle<BuildsEditorHUD> owner(screen);
  auto end = [owner, initAfter, onEnd](bool ok) {
    if (ok && initAfter && owner) owner->StartInit();
    if (onEnd) onEnd(ok);
  };
  screen->EditBuild(std::string(_buildType._id.Text()), std::move(*fields), end);
  return true;
}

// The screen reloads only after a successful add, so after a failure the typed values are still in
// the row to be sent again.
void BuildsEditorHUDUnit::AddBuild() {
  auto* screen = gameObject()->GetComponentInParent<BuildsEditorHUD>();
  auto fields = ReadFields(false);
  if (fields && screen) screen->AddBuild(std::move(*fields));
}
