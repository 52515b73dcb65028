#pragma once

// Installs the desktop's picture decoder, font rasteriser and sound backend
// into the engine. The program and the tests call it once before loading
// anything; calling it again changes nothing.
void installDesktopServices();
