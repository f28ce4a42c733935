#pragma once
#include "content/sounds/SoundBuffer.h"
#include "content/sounds/SynthRandom.h"

namespace zentoro {

// How each of the game's sounds is made. Every recipe draws only from the generator it is
// given, so a seed gives the same sound every time; `variant` picks a flavour (pitch, pattern)
// among the few each recipe knows. Short sounds are made at 32 kHz, the menu tune at
// 22.05 kHz and the crowds at 16 kHz (a crowd's sound lies well below 7 kHz): enough for
// what each holds, and quick to make. Levels are normalised per recipe; the sound bank's
// slot volumes then set the mix.
class SoundRecipes {
 public:
  static constexpr int kRate = 32000;
  static constexpr int kMusicRate = 22050;
  static constexpr int kCrowdRate = 16000;

  // Referee's pea whistle: one long blast / the three blasts of full time.
  static SoundBuffer StartWhistle(SynthRandom& rng, int variant);
  static SoundBuffer EndWhistle(SynthRandom& rng, int variant);
  // The foot's thump on the ball, and the ball's own leather "pock" with the air it moves.
  static SoundBuffer Kick(SynthRandom& rng, int variant);
  static SoundBuffer BallKick(SynthRandom& rng, int variant);
  static SoundBuffer Bounce(SynthRandom& rng, int variant);
  static SoundBuffer NetSwish(SynthRandom& rng, int variant);
  // A struck metal post: inharmonic partials of a tube ringing out.
  static SoundBuffer PostClang(SynthRandom& rng, int variant);
  // The goal frame's dull knock that sounds with the clang.
  static SoundBuffer FrameKnock(SynthRandom& rng, int variant);
  static SoundBuffer KeeperThud(SynthRandom& rng, int variant);
  // Many voices and a roar bed swelling up in joy / falling in disappointment.
  static SoundBuffer CrowdCheer(SynthRandom& rng, int variant);
  static SoundBuffer CrowdGroan(SynthRandom& rng, int variant);
  static SoundBuffer GoalFanfare(SynthRandom& rng, int variant);
  static SoundBuffer MultiplierRise(SynthRandom& rng, int variant);
  // Seamless loops: stadium murmur for the match, a light tune for the menu.
  static SoundBuffer MatchAmbience(SynthRandom& rng, int variant);
  static SoundBuffer MenuMusic(SynthRandom& rng, int variant);
  static SoundBuffer AirHorns(SynthRandom& rng, int variant);
  static SoundBuffer FanDrums(SynthRandom& rng, int variant);
  static SoundBuffer ButtonClick(SynthRandom& rng, int variant);
  static SoundBuffer Coins(SynthRandom& rng, int variant);
  static SoundBuffer Select(SynthRandom& rng, int variant);
};

}  // namespace zentoro
