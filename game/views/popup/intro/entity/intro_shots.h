#pragma once

#include <vector>

#include "views/popup/intro/entity/intro_shot_data.h"

namespace intro {

// The nine shots, shot 1 first.
const std::vector<Shot>& Shots();

// The frames a timeline lasts.
int FramesOf(const Timeline& timeline);

}  // namespace intro
