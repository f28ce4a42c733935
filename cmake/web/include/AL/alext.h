// Emscripten's OpenAL has no alext.h; the one extension the engine uses is AL_EXT_float32,
// which it offers under that (case-sensitive) name.
#pragma once
#include <AL/al.h>

#ifndef AL_FORMAT_MONO_FLOAT32
#define AL_FORMAT_MONO_FLOAT32 0x10010
#define AL_FORMAT_STEREO_FLOAT32 0x10011
#endif
