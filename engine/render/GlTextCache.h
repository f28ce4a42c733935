#pragma once
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include <GLES3/gl3.h>
#include <glm/glm.hpp>

typedef struct _TTF_Font TTF_Font;
struct SDL_Surface;

namespace zen {

class Scene;
class Text;

// Rendered UI texts as GL textures, one per distinct string, size and colours, made with
// SDL_ttf in the game's bold face. A text is rendered again only when it changes; entries
// not drawn for a while are dropped.
//
// Rendering the glyphs needs no GL, only uploading them does: the texts a scene shows can
// be rendered ahead (RenderAhead), before the window has its GL context, and the frame that
// first draws them then only uploads them.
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
  // The size in pixels and the outline's width in pixels of `text` where the interface
  // shows it at `pixelsPerUnit` device pixels per reference unit.
  static int PixelSize(const Text& text, float pixelsPerUnit);
  static int OutlinePixels(const Text& text, float pixelsPerUnit);
  // The texture of `text` at `pixelSize`, or null when there is nothing to draw.
  const Entry* Get(const Text& text, int pixelSize, int outlinePixels, long frame);
  // Renders the texts that `scene`'s interface shows now, to be uploaded when first drawn.
  // Makes no GL call.
  void RenderAhead(const Scene& scene);
  // Drops entries not used in the last `maxAge` frames, and what was rendered ahead and
  // not drawn since.
  void Evict(long frame, long maxAge);
  size_t Size() const { return entries_.size(); }         // texts uploaded
  size_t RenderedAhead() const { return ahead_.size(); }  // rendered ahead, not drawn yet

 private:
  // A text's pixels, not yet uploaded.
  struct Picture {
    SDL_Surface* surface = nullptr;  // owned
    int outline = 0;
  };

  TTF_Font* Font(int pixelSize, int outline);
  TTF_Font* OpenFont(int pixelSize);
  // Sets key_ to the entry's key of `text` at that size and outline.
  void MakeKey(const Text& text, int pixelSize, int outline);
  Picture Render(const Text& text, int pixelSize, int outline);

  bool fontOk_ = false;
  bool ttfStarted_ = false;
  // The font file, read once: every size opens from this copy, as reading glyphs through
  // the file made each size's first texts about twice as slow to render.
  std::vector<char> fontBytes_;
  std::map<std::pair<int, int>, TTF_Font*> fonts_;
  std::unordered_map<std::string, Entry> entries_;
  std::unordered_map<std::string, Picture> ahead_;  // rendered ahead, not yet drawn
  std::string key_;                                 // reused so that a hit allocates nothing
};

}  // namespace zen
