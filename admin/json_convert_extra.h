#pragma once
// Parses JSON text into a record on a worker thread and hands the record to the main thread. Text that does
// not parse gives the default record.
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "admin/thread_routine.h"
#include "engine/json/json_read.h"
#include "engine/json/record.h"

class JsonConvertExtra {
 public:
  template <eng::json::Record T>
  static void DeserializeObject(std::string input, std::function<void(T)> onDone) {
    // The worker owns the text and the result; the main thread reads the result only after the worker ended.
    auto parse = std::make_shared<Parse<T>>();
    parse->input = std::move(input);
    ThreadRoutine::StartThreadRoutineHandled(
        [parse] {
          if (!eng::json::Read(parse->input, parse->result)) parse->result = T{};
        },
        [parse, onDone = std::move(onDone)] {
          if (onDone) onDone(std::move(parse->result));
        });
  }

 private:
  template <class T>
  struct Parse {
    std::string input;
    T result{};
  };
};
