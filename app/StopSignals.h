#pragma once

// SIGINT, SIGTERM and SIGHUP (its terminal closed) become a StopRequest,
// which every frame loop of the program (window, headless, bot) reads, so the
// run ends at the next frame with its record whole. A second signal while stopping ends it at once.
// Called first thing, before SDL starts (SDL is told to keep its own
// handlers, which only the window's event loop would hear).
void catchStopSignals();
