#pragma once

// The screens' texts: the locale text under the key alone (no group), with
// the argument, when given, in place of {1}. The first call loads the game
// data. Without a locale file the key itself comes back. The text lives at
// least until the end of the frame.
const char* LocaleText(const char* key);
const char* LocaleText(const char* key, const char* argument);
