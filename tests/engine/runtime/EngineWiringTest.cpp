#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "engine/audio/AudioBackend.h"
#include "engine/core/Current.h"
#include "engine/core/Scheduler.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/ApplicationLoop.h"
#include "engine/render/RenderBackend.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"

namespace zen {
namespace {

void ExpectNothingFound() {
  EXPECT_EQ(Current<Scheduler>::Find(), nullptr);
  EXPECT_EQ(Current<SceneManager>::Find(), nullptr);
  EXPECT_EQ(Current<PhysicsWorld>::Find(), nullptr);
  EXPECT_EQ(Current<RenderBackend>::Find(), nullptr);
  EXPECT_EQ(Current<AudioBackend>::Find(), nullptr);
  EXPECT_EQ(Current<ApplicationLoop>::Find(), nullptr);
  EXPECT_THROW(Scene::Active(), std::logic_error);
}

// The game and the subsystems below the engine reach its scheduler, scenes, world, renderer,
// sound output and loop only while it runs, and the backends they reach are the ones it holds
// now: a voice made on a backend the engine has let go of would be a dangling call.
TEST(EngineWiring, TheSubsystemsFindWhatTheRunningEngineHoldsAndNothingOnceItIsGone) {
  ExpectNothingFound();
  {
    Engine engine;
    EXPECT_EQ(Current<Scheduler>::Find(), &engine.GetScheduler());
    EXPECT_EQ(Current<SceneManager>::Find(), &engine.Scenes());
    EXPECT_EQ(Current<PhysicsWorld>::Find(), &engine.Physics());
    EXPECT_EQ(Current<RenderBackend>::Find(), &engine.Renderer());
    EXPECT_EQ(Current<AudioBackend>::Find(), &engine.Audio());
    EXPECT_EQ(Current<ApplicationLoop>::Find(), &engine);
    EXPECT_THROW(Engine{}, std::logic_error) << "one engine at a time";
    EXPECT_EQ(&Scene::Active(), &engine.Scenes().Active());
    engine.SetAudio(std::make_unique<NullAudioBackend>());
    EXPECT_EQ(Current<AudioBackend>::Find(), &engine.Audio());
    engine.SetAudio(nullptr);  // back to a fresh null output
    EXPECT_EQ(Current<AudioBackend>::Find(), &engine.Audio());
    engine.SetRenderer(std::make_unique<NullRenderBackend>());
    EXPECT_EQ(Current<RenderBackend>::Find(), &engine.Renderer());
    engine.SetRenderer(nullptr);
    EXPECT_EQ(Current<RenderBackend>::Find(), &engine.Renderer());
  }
  ExpectNothingFound();
}

}  // namespace
}  // namespace zen
