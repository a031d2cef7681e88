#pragma once
// A nesting hold for a city whose buildings are still being placed and whose streets are still opening (the
// start-up): while one lives, the streets' far levels are not merged (the first frame after the last hold
// merges what changed), and segment openings leave the junctions unchecked and the vehicle paths as they are
// for whoever holds it to check them all and recompute the paths once the city stands.
class CityInMaking {
 public:
  CityInMaking() { ++_holds; }
  ~CityInMaking() { --_holds; }
  CityInMaking(const CityInMaking&) = delete;
  CityInMaking& operator=(const CityInMaking&) = delete;
  static bool now() { return _holds > 0; }

 private:
  static inline int _holds = 0;
};
