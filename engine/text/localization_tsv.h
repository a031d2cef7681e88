#pragma once
// Reads the tab-separated localization file: a header row "key", TAB, language names; then one row per
// key with one text per language. CR LF line ends, blank lines and short rows are accepted; an empty
// cell gives no text for that language. Rows without a key, with more cells than the header or with a
// repeated key are logged and skipped (the first row of a key wins).
#include <optional>
#include <string>
#include <string_view>

#include "engine/math/ordered_map.h"

namespace eng {

// language -> (key -> text), languages in header order and keys in file order.
using LocalizationTables = OrderedMap<std::string, OrderedMap<std::string, std::string>>;

// None, with a log line, when the header row is missing or does not start with "key".
std::optional<LocalizationTables> ParseLocalizationTsv(std::string_view text);

}  // namespace eng
