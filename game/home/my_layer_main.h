#pragma once
// The home window ("LayerMain"): it holds the merge panel, the buy and start buttons and the
// free-block button; its own logic comes with the home screen.

#include "ui/window/window_logic.h"

class MyLayerMain : public Zun::WindowLogic {};
