#pragma once
// The storage test of a debug scene: typed preferences under "4len" and the typed object store, each
// operation logging what it finds.
#include <cstdint>

#include "engine/core/component.h"
#include "engine/json/record.h"

class DataSaveDebug : public eng::Component {
 public:
  static constexpr const char* kKey = "4len";

  struct Info2 {
    static constexpr const char* kTypeName = "Info2";
    int32_t i1 = 0;
    int32_t i2 = 0;
    int32_t i31 = 0;
    TARVOSA_RECORD(i1, i2, i31)
  };
  // The two vector types as the stores keep them.
  struct Vector3 {
    static constexpr const char* kTypeName = "Vector3";
    float x = 0, y = 0, z = 0;
    TARVOSA_RECORD(x, y, z)
  };
  struct Vector3Int {
    static constexpr const char* kTypeName = "Vector3Int";
    int32_t x = 0, y = 0, z = 0;
    TARVOSA_RECORD(x, y, z)
    bool operator==(const Vector3Int&) const = default;
  };

  void Start() override;

  void Save();
  void Load();
  void Clear();
  void Contains();
  void Dbh();
  void wtf();

  Info2 _info2;

 private:
  eng::Task StartRoutine();
};
