#pragma once

#include <memory>

#include "engine/platform/Application.h"

// The application the hosts run; defined once by the application linked in.
std::unique_ptr<engine::ApplicationDelegate> CreateApplication();
