/*
 * Defines the shared flag; 0 means nobody has asked yet.
 */
#include "engine/base/StopRequest.h"

volatile std::sig_atomic_t StopRequest::signal_ = 0;
