#pragma once
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include <GLES3/gl3.h>
#include <glm/glm.hpp>

typedef struct _TTF_Font TTF_Font;

namespace zen {

class Text;

// Rendered UI texts as GL textures, one per distinct string, size and colours, made with
// SDL_ttf in the game's bold face. A text is rendered again only when it changes; entries
// not drawn for a while are dropped.
class GlTextCache {
 public:
  static constexpr const char* kFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

  struct Entry {
    GLuint texture = 0;
    int width = 0, height = 0;  // pixels
    int outline = 0;            // pixels of rim around the glyphs
    long lastUsed = 0;
  };

  GlTextCache();
  ~GlTextCache();
  GlTextCache(const GlTextCache&) = delete;
  GlTextCache& operator=(const GlTextCache&) = delete;

  bool HasFont() const { return fontOk_; }
  // The texture of `text` at `pixelSize`, or null when there is nothing to draw.
  const Entry* Get(const Text& text, int pixelSize, int outlinePixels, long frame);
  // Drops entries not used in the last `maxAge` frames.
  void Evict(long frame, long maxAge);
  size_t Size() const { return entries_.size(); }

 private:
  TTF_Font* Font(int pixelSize, int outline);
  TTF_Font* OpenFont(int pixelSize);

  bool fontOk_ = false;
  bool ttfInitHere_ = false;
  // The font file, read once: every size opens from this copy, as reading glyphs through
  // the file made each size's first texts about twice as slow to render.
  std::vector<char> fontBytes_;
  std::map<std::pair<int, int>, TTF_Font*> fonts_;
  std::unordered_map<std::string, Entry> entries_;
  std::string key_;  // reused so that a hit allocates nothing
};

}  // namespace zen
