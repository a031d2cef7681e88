/*
 * Keeps a shared map from grid cells to the HouseCell that occupies them. Check and CheckAfter
 * both lead to Register, which claims the cell under each footprint point and raises
 * OnHouseConflict when another object holds it; OnDisable gives the cells back. Keys are worked
 * out from the current transform both times, so an object must not move between registering and
 * being disabled.
 */
#include "world/house_cell.h"

#include <charconv>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace {
std::string KeyText(BuildPoint::CellKey key) { return "(" + std::to_string(key.x) + ", " + std::to_string(key.z) + ")"; }
// As a default-formatted stream writes floats ("%g" in the "C" locale), without making a stream per line.
std::string PointText(eng::Vector3 p) {
  char text[96];
  char* at = text;
  const float parts[] = {p.x, p.y, p.z};
  *at++ = '(';
  for (size_t i = 0; i < 3; ++i) {
    if (i > 0) {
      *at++ = ',';
      *at++ = ' ';
    }
    // The end is held one character short of the buffer, which leaves room for the closing
    // bracket.
    at = std::to_chars(at, text + sizeof text - 1, parts[i], std::chars_format::general, 6).ptr;
  }
  *at++ = ')';
  return std::string(text, at);
}
}  // namespace

void HouseCell::Check(BuildPoint* myBuildPoint) {
  if (_alreadyChecked) {
    eng::Log::Error("Double check in " + name());
    return;
  }
  MyBuildPoint = myBuildPoint;
  Register();
}

// Skips the double-check test and keeps MyBuildPoint. Cells already held by this object are no
// conflict, so it can be repeated.
void HouseCell::CheckAfter() { Register(); }

void HouseCell::Register() {
  for (const CellPoint& cell : _cellPoints) {
    eng::Vector3 world = CellPointToWorldPoint(cell);
    BuildPoint::CellKey key = CellKey(world);
    // A handle whose object is gone counts as a free cell.
    auto it = _houseCells.find(key);
    HouseCell* other = it == _houseCells.end() ? nullptr : it->second.get();
    if (other && other != this) {
      eng::Log::Info("Conflict. Try " + name() + " Cell " + KeyText(key) + " is busy by " + other->name() + " in pos " +
                     PointText(world));
      // Listeners may destroy either object, so handles are taken first and tested afterwards.
      eng::Handle<HouseCell> self(this), held(other);
      OnHouseConflict.Raise({this, other});
      if (self && held) {
        eng::Log::Info("Conflict dont resolved.");
        return;
      }
      // This object was destroyed by a listener, so no member may be touched from here on.
      if (!self) return;
    }
    _houseCells[key] = eng::Handle<HouseCell>(this);
  }
  _alreadyChecked = true;
}

HouseCell* HouseCell::GetInPos(eng::Vector3 position) {
  auto it = _houseCells.find(CellKey(position));
  return it == _houseCells.end() ? nullptr : it->second.get();
}

bool HouseCell::IsBusy(eng::Vector3 position) {
  HouseCell* cell = GetInPos(position);
  // A registered but disabled house does not block its cell.
  return cell && cell->isActiveAndEnabled();
}

// Does not exclude this object: once registered and enabled, it finds itself and returns true.
bool HouseCell::IsBusy() const {
  for (const CellPoint& cell : _cellPoints)
    if (IsBusy(CellPointToWorldPoint(cell))) return true;
  return false;
}

std::vector<eng::Vector3> HouseCell::WorldCheckPointsRelativeTo(const eng::Transform* t) const {
  std::vector<eng::Vector3> out;
  for (const CellPoint& c : _cellPoints) out.push_back(t->TransformPoint({c[0] * CellScale, c[1] * CellScale, c[2] * CellScale}));
  return out;
}

eng::Vector3 HouseCell::CellPointToWorldPoint(CellPoint c) const {
  return transform()->TransformPoint({c[0] * CellScale, c[1] * CellScale, c[2] * CellScale});
}

void HouseCell::OnDisable() {
  if (!_alreadyChecked) {
    eng::Log::Info("Non check in " + name());
    return;
  }
  _alreadyChecked = false;
  for (const CellPoint& cell : _cellPoints) {
    eng::Vector3 world = CellPointToWorldPoint(cell);
    BuildPoint::CellKey key = CellKey(world);
    auto it = _houseCells.find(key);
    if (it == _houseCells.end()) continue;
    HouseCell* held = it->second.get();
    if (held && held != this) {
      eng::Log::Error("Remove fail. Cell " + KeyText(key) + " is busy by " + held->name() + " in pos " + PointText(world));
      return;
    }
    // Reached only for a cell held by this object or by one that no longer exists.
    _houseCells.erase(it);
  }
}
