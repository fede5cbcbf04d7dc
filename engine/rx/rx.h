#pragma once
// The reactive library in one include.
#include "engine/rx/composite_disposable.h"
#include "engine/rx/disposable.h"
#include "engine/rx/observable.h"
#include "engine/rx/observables.h"
#include "engine/rx/reactive_collection.h"
#include "engine/rx/reactive_command.h"
#include "engine/rx/reactive_property.h"
#include "engine/rx/scheduler.h"
#include "engine/rx/subject.h"
#include "engine/rx/unit.h"
