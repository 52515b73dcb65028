#pragma once

#include "engine/base/Log.h"

// The log names each source by one fixed path ("jni/../../Classes/UserData"),
// not by where this build compiles it, so an assertion's text is the same in every build.
#define GAME_SOURCE(name) "jni/../../Classes/" name

// Log-and-continue check at the caller's function and line; yields the condition.
#define GAME_ASSERT(cond, code, source) \
    checkAssert(static_cast<bool>(cond), (code), (source), __func__, __LINE__)
