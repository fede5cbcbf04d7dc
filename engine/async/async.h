#pragma once
// The asynchronous-routine layer in one include.
#include "engine/async/awaiters.h"
#include "engine/async/main_loop.h"
#include "engine/async/routine.h"
#include "engine/async/task.h"
