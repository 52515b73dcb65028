#pragma once

// Installs SDL2's picture decoder and sound backend into the engine, which
// the desktop and the browser share; calling it again changes nothing.
void installSdlMediaServices();
