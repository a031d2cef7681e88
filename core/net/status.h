#pragma once
// The reply envelope as every reply is first read, and a failed reply.
#include <cstdint>
#include <string>

#include "engine/json/record.h"

class Status {
 public:
  struct SimpleStatus {
    std::string status;
    TARVOSA_RECORD(status)
  };

  struct ErrorStatus {
    std::string status;
    std::string error;
    int64_t timestamp = 0;
    TARVOSA_RECORD(status, error, timestamp)
  };
};
