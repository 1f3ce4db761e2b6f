#pragma once
// Everything of the engine's asynchronous layer: tasks on the main-thread context, cancellation,
// delays, worker threads, and the per-frame routines.
#include "engine/async/Cancellation.h"
#include "engine/async/Delay.h"
#include "engine/async/MainThread.h"
#include "engine/async/Routine.h"
#include "engine/async/RoutineScheduler.h"
#include "engine/async/RunOnWorker.h"
#include "engine/async/Task.h"
#include "engine/async/TaskCompletionSource.h"
#include "engine/async/WhenAll.h"
