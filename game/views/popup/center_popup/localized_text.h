#pragma once

namespace center_popup {

// The locale text under the key alone (no group); the key itself before
// the game data is loaded.
const char* LocalizedText(const char* key);

}  // namespace center_popup
