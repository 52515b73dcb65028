#pragma once

#include "engine/base/Log.h"

// The log names each source as the shipped build did ("jni/../../Classes/UserData"),
// so a report from the field and one from here read alike.
#define GAME_SOURCE(name) "jni/../../Classes/" name

// Log-and-continue check at the caller's function and line; yields the condition.
#define GAME_ASSERT(cond, code, source) \
    checkAssert(static_cast<bool>(cond), (code), (source), __func__, __LINE__)
