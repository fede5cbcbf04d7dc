#pragma once
// A core header that reaches a layer above it: the layering check must name this file.
#include "engine/object.h"
#include "gui/gui_manager.h"
