#pragma once
// The built-in English interface texts.

// Loads the English table; false, with a log line, when the built-in table cannot be read.
bool LoadBuiltInTexts();
