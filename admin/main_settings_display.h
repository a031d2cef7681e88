#pragma once
// The full configuration editor's typed rows: each shows one setting of the loaded record and saves it with
// its apply button ("Set " + ParamName) through MainConfigSetter. Redrawn on every load.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/json/record.h"
#include "engine/ui/button.h"
#include "engine/ui/input_field.h"
#include "engine/ui/toggle.h"

class MainSettingsDisplay : public eng::Component {
 public:
  // What every row has: the setting key it saves and its apply button.
  struct Parametr {
    virtual ~Parametr() = default;
    // The record's value of the row's setting.
    virtual void SetValue(const eng::json::Document& value) = 0;
    virtual void SaveParam() = 0;
    // Binds the apply button to SaveParam and names it after the setting.
    void Init();

    std::string ParamName;
    eng::Handle<eng::ui::Button> applyButton;
  };
  // A row with a text field.
  struct SomeParametr : Parametr {
    eng::Handle<eng::ui::InputField> InputField;
  };
  struct IntParametr : SomeParametr {
    void SetValue(const eng::json::Document& value) override;
    void SaveParam() override;
  };
  struct FloatParametr : SomeParametr {
    void SetValue(const eng::json::Document& value) override;
    void SaveParam() override;
  };
  struct BoolParametr : Parametr {
    void SetValue(const eng::json::Document& value) override;
    void SaveParam() override;
    eng::Handle<eng::ui::Toggle> InputField;
  };
  // A row and the field of the loaded record that it shows.
  struct Row {
    std::string field;
    std::unique_ptr<Parametr> parametr;
  };

  void OnEnable() override;
  void OnDisable() override;
  // Gives every row its value from MainConfigSetter::Instance's record and binds its button.
  void UpdateParams();

  std::vector<Row> _rows;
};
