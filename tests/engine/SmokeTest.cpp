/*
 * Steps a bare engine one frame; a crash fails it.
 */
#include <gtest/gtest.h>
#include "engine/core/Engine.h"
TEST(Smoke, EngineRuns) { zen::Engine e; e.Frame(1.0f / 60); SUCCEED(); }
