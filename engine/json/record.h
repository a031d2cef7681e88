#pragma once
// Declares the JSON fields of a record once; reading and writing visit them in declaration order.
//
//   struct Position {
//     int x = 0;
//     int y = 0;
//     TARVOSA_RECORD(x, y)
//   };
//
// The JSON key of a field is its member name.
#include <nlohmann/json.hpp>

#define TARVOSA_RECORD_FIELD_(field) visit(#field, field);

#define TARVOSA_RECORD(...)                                       \
  template <class Visitor>                                        \
  void VisitFields(Visitor&& visit) {                             \
    NLOHMANN_JSON_PASTE(TARVOSA_RECORD_FIELD_, __VA_ARGS__)       \
  }                                                               \
  template <class Visitor>                                        \
  void VisitFields(Visitor&& visit) const {                       \
    NLOHMANN_JSON_PASTE(TARVOSA_RECORD_FIELD_, __VA_ARGS__)       \
  }

namespace eng::json {

// The document type: objects keep their keys in the order they were read or written.
using Document = nlohmann::ordered_json;

template <class T>
concept Record = requires(T& record) { record.VisitFields([](const char*, auto&) {}); };

}  // namespace eng::json
