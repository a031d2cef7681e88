#pragma once
// Named quality levels and the current one. What the renderer does at each level: "Low" (0) draws no
// shadows, "Medium" (1) draws every shadow hard, "High" (2 and above) draws soft shadows soft.
#include <string>
#include <vector>


namespace eng {

class QualitySettings {
 public:
  static const std::vector<std::string>& names() { return _names; }
  // Replaces the levels; the current level is clamped into the new range.
  static void SetNames(std::vector<std::string> names);
  static int GetQualityLevel() { return _level; }
  // Out-of-range levels are clamped; the renderer applies every change, expensive ones included.
  static void SetQualityLevel(int level, bool applyExpensiveChanges = true);
  static void Reset();
  static bool DrawsShadows() { return _level >= 1; }
  static bool DrawsSoftShadows() { return _level >= 2; }

 private:
  static std::vector<std::string> _names;
  static int _level;
};

}  // namespace eng
