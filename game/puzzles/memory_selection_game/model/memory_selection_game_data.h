#pragma once

#include <string>

// One bottle of the which-came-N-th puzzle: its number (1 to 8) and its
// picture.
struct MemorySelectionGameData {
    int index = 0;
    std::string image_name;
};
