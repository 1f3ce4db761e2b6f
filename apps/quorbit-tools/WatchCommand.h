#pragma once
// `quorbit-tools levelrun watch`: one level (or every shipped level) played by the automaton in
// real time, a fixed step at a time as the frames pass, with the level's debug drawing on every
// frame: in a window at the engine's frame rate, or headless on a simulated clock with a
// screenshot of the last frame.
#include <cstdint>
#include <string>

namespace Quorbit {
class Automaton;
class LevelRunner;
}  // namespace Quorbit

namespace QuorbitTools {

struct WatchOptions {
  std::int32_t level = 1;
  bool all = false;
  bool visualise = false;
  bool headless = false;
  int frames = 0;
  bool framesGiven = false;
  std::string screenshot;
  int width = 600;
  int height = 800;
  bool software = false;
};

// The runner comes set up with its automaton, seed and level folder. Exit code: 0 done, 1 a level
// could not be played or the screenshot was not saved.
int RunWatch(const WatchOptions& options, Quorbit::LevelRunner& runner, Quorbit::Automaton& automaton);

}  // namespace QuorbitTools
