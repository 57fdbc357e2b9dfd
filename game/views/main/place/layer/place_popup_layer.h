#pragma once

#include "views/main/place/layer/place_layer.h"

// A place layer made and initialised with the screen and never added to
// it.
class PlacePopupLayer : public PlaceLayer {};
