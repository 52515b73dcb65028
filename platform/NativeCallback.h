#pragma once

// The host's environment and calling object, opaque to the game.
struct HostEnvironment;
struct HostObject;

// Called by the host when a Facebook request ends. The game reads the text
// (a null text reads as empty) and has no use for it.
extern "C" void Java_com_tolmar_quandel_FacebookConnectPlugin_nativeCallback(HostEnvironment* env, HostObject* object,
                                                                            int request, const char* text);
