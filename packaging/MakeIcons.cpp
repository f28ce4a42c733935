// zentoro-icons OUTDIR NAME: writes the game's icon at every desktop size as
// OUTDIR/<size>x<size>/apps/NAME.png (the hicolor theme's layout). Runs at build time, also
// where there is no display or GPU.
#include <cstdio>
#include <filesystem>
#include <string>

#include "content/icon/GameIcon.h"
#include "engine/render/PngWriter.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Scene.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: zentoro-icons OUTDIR NAME\n");
    return 2;
  }
  const std::filesystem::path out = argv[1];
  const std::string name = argv[2];
  zen::Engine engine;
  zen::Scene& scene = engine.Scenes().Active();
  zentoro::GameIcon::Build(scene);
  for (const auto& picture : zentoro::GameIcon::Paint(scene, zentoro::GameIcon::Sizes())) {
    std::string size = std::to_string(picture.size);
    std::filesystem::path folder = out / (size + "x" + size) / "apps";
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    std::string error;
    if (!zen::PngWriter::Write((folder / (name + ".png")).string(), picture.size, picture.size,
                               picture.rgba, &error)) {
      std::fprintf(stderr, "zentoro-icons: %s\n", error.c_str());
      return 1;
    }
  }
  return 0;
}
