// The floor the game's window is measured against: a bare SDL window with an OpenGL ES 3.0
// context that only clears and swaps, with no engine, no game and none of the game's
// libraries. Prints one line a figure.
// Usage: clear_swap [--frames N] [--once]
//   --once: open the window, draw one cleared frame, and exit (the start-up floor).
// Otherwise: a 640 x 960 window without vsync; median and 95th percentile of N frames of
// clear, swap and finish, as render_frame times the game's frame.
#include <GLES3/gl3.h>
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

int main(int argc, char** argv) {
  int frames = 300;
  bool once = false;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--frames" && i + 1 < argc)
      frames = std::max(10, std::atoi(argv[++i]));
    else if (a == "--once")
      once = true;
    else {
      std::fprintf(stderr, "usage: clear_swap [--frames N] [--once]\n");
      return 2;
    }
  }
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    std::fprintf(stderr, "clear_swap: %s; run it under xvfb-run\n", SDL_GetError());
    return 1;
  }
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_Window* window = SDL_CreateWindow("clear_swap", SDL_WINDOWPOS_CENTERED,
                                        SDL_WINDOWPOS_CENTERED, 640, 960, SDL_WINDOW_OPENGL);
  SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
  if (!context) {
    std::fprintf(stderr, "clear_swap: %s\n", SDL_GetError());
    return 1;
  }
  SDL_GL_SetSwapInterval(0);
  auto draw = [&] {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
    }
    glClearColor(0.45f, 0.7f, 0.95f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    SDL_GL_SwapWindow(window);
  };
  if (once) {
    draw();
    glFinish();
  } else {
    for (int i = 0; i < 30; ++i) draw();
    std::vector<double> ms;
    for (int i = 0; i < frames; ++i) {
      auto t0 = std::chrono::steady_clock::now();
      draw();
      glFinish();
      ms.push_back(
          std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    }
    std::sort(ms.begin(), ms.end());
    std::printf("clear_swap_frame_640x960_median_ms %.3f\n", ms[ms.size() / 2]);
    std::printf("clear_swap_frame_640x960_p95_ms %.3f\n", ms[ms.size() * 95 / 100]);
  }
  SDL_GL_DeleteContext(context);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
