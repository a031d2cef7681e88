/*
 * The script text is parsed once in Awake, and Update then replays it against its own frame
 * counter. All entries due in a frame run in the order they were written. A click looks for its
 * target under several roots in turn, while typing and erasing go to whichever input field holds
 * the focus at that moment, so a field must be focused before they run. An entry that finds no
 * target logs a warning and is not tried again.
 */
#include "admin/admin_script.h"

#include <sstream>

#include "admin/admin_menu.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/settings.h"
#include "engine/ui/canvas.h"
#include "engine/ui/input_field.h"
#include "engine/ui/ui_driver.h"

std::vector<AdminScript::Entry> AdminScript::Parse(const std::string& script) {
  std::vector<Entry> entries;
  std::istringstream in(script);
  std::string item;
  while (std::getline(in, item, ';')) {
    if (item.empty()) continue;
    // Both searches find the first occurrence, so the value may hold more of these signs:
    // "30:Type=a=b" gives frame 30, action "Type" and value "a=b".
    const size_t colon = item.find(':'), equals = item.find('=');
    Entry entry;
    bool ok = colon != std::string::npos && equals != std::string::npos && colon < equals;
    if (ok) {
      entry.frame = std::atoi(item.substr(0, colon).c_str());
      entry.action = item.substr(colon + 1, equals - colon - 1);
      entry.value = item.substr(equals + 1);
      // atoi yields 0 for text without leading digits, so the frame test rejects that as well.
      ok = entry.frame > 0 && (entry.action == "Click" || entry.action == "Type" || entry.action == "Erase");
    }
    if (!ok) {
      eng::Log::Error("admin.script: cannot read \"" + item +
                      "\" (expected FRAME:Click=Name, FRAME:Type=text or FRAME:Erase=count)");
      continue;
    }
    entries.push_back(std::move(entry));
  }
  return entries;
}

void AdminScript::Awake() { _entries = Parse(eng::Settings::Get("admin.script", "")); }

void AdminScript::Update() {
  // Counting comes before comparing, so the first Update is frame 1.
  ++_frame;
  for (const Entry& entry : _entries) {
    if (entry.frame != _frame) continue;
    if (entry.action == "Type" || entry.action == "Erase") {
      eng::ui::InputField* field = eng::ui::InputField::Focused();
      if (!field) eng::Log::Warning("admin.script: no text field to type into");
      else if (entry.action == "Type") field->TypeText(entry.value);
      else for (int i = std::atoi(entry.value.c_str()); i > 0; --i) field->DeleteBackward();
      continue;
    }
    // Paths ("NewPair/Cost/Field") start at the open editor screen, names are looked for everywhere.
    std::vector<eng::GameObject*> roots;
    // The open screen goes first, so its objects win over others of the same name.
    if (AdminMenu::Instance && AdminMenu::Instance->OpenScreen()) roots.push_back(AdminMenu::Instance->OpenScreen());
    for (eng::ui::Canvas* canvas : eng::GameObject::FindObjectsOfType<eng::ui::Canvas>()) roots.push_back(canvas->gameObject());
    bool clicked = false;
    for (eng::GameObject* root : roots) {
      eng::GameObject* target = eng::ui::UiDriver::Find(root, entry.value);
      // A match that is hidden or refuses the click does not end the search; the next root is
      // tried.
      if (target && target->activeInHierarchy() && eng::ui::UiDriver::Click(target)) {
        clicked = true;
        break;
      }
    }
    if (!clicked) eng::Log::Warning("admin.script: no shown " + entry.value + " to click");
  }
}
