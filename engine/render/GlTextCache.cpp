/*
 * Turns interface texts into GL textures and keeps them for reuse under a key made of the string
 * and all that shapes its pixels. The render step draws glyphs into an SDL surface without GL, so
 * it can run early for a whole scene or on demand when a text is first drawn. The lookup tries the
 * uploaded entries first, then the surfaces rendered ahead, and renders only when both miss. A
 * surface belongs to the ahead map until it is uploaded or evicted. Lookup, eviction and
 * destruction make GL calls and need the context current.
 */
#include "engine/render/GlTextCache.h"

#include <algorithm>
#include <cmath>

#include <SDL.h>
#include <SDL_ttf.h>

#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiLayout.h"

namespace zen {

namespace {

SDL_Color ToSdl(const glm::vec4& c) {
  // Rounds to the nearest step: 0.5 gives 127.5 + 0.5 = 128.
  auto b = [](float v) { return static_cast<Uint8>(glm::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
  return {b(c.r), b(c.g), b(c.b), 255};
}

// The rim's colour, its alpha kept (the body is drawn opaque).
SDL_Color RimOf(const Text& text) {
  SDL_Color rim = ToSdl(text.outlineColor);
  rim.a = static_cast<Uint8>(glm::clamp(text.outlineColor.a, 0.0f, 1.0f) * 255.0f + 0.5f);
  return rim;
}

int WrapAlign(TextAlign a) {
  switch (a) {
    case TextAlign::Left:
      return TTF_WRAPPED_ALIGN_LEFT;
    case TextAlign::Right:
      return TTF_WRAPPED_ALIGN_RIGHT;
    default:
      return TTF_WRAPPED_ALIGN_CENTER;
  }
}

}  // namespace

GlTextCache::GlTextCache() {
  // SDL_ttf counts its starts: each cache starts it and stops it, so one cache going does
  // not take the font engine from another that still draws.
  if (TTF_Init() != 0) {
    Log::Line(std::string("Text: cannot start the font engine: ") + TTF_GetError());
    return;
  }
  ttfStarted_ = true;
  size_t size = 0;
  if (void* bytes = SDL_LoadFile(kFontPath, &size)) {
    fontBytes_.assign(static_cast<char*>(bytes), static_cast<char*>(bytes) + size);
    SDL_free(bytes);
  }
  TTF_Font* probe = OpenFont(16);
  if (!probe) {
    Log::Line(std::string("Text: cannot open ") + kFontPath + ": " + TTF_GetError());
    return;
  }
  // Stored like any other size, so the destructor closes it too.
  fonts_[{16, 0}] = probe;
  fontOk_ = true;
}

GlTextCache::~GlTextCache() {
  for (auto& [k, e] : entries_) glDeleteTextures(1, &e.texture);
  for (auto& [k, p] : ahead_) SDL_FreeSurface(p.surface);
  // Fonts must close before TTF_Quit, and while fontBytes_, which they read from, still exists.
  for (auto& [k, f] : fonts_) TTF_CloseFont(f);
  if (ttfStarted_) TTF_Quit();
}

TTF_Font* GlTextCache::OpenFont(int pixelSize) {
  if (fontBytes_.empty()) return nullptr;
  // The stream reads fontBytes_ in place without copying it, so the buffer must not change while a
  // font is open.
  SDL_RWops* in = SDL_RWFromConstMem(fontBytes_.data(), static_cast<int>(fontBytes_.size()));
  return in ? TTF_OpenFontRW(in, 1, pixelSize) : nullptr;
}

// The outline is a setting of the font itself, so each size and outline pair has its own font. A
// failed opening is stored as null and not tried again.
TTF_Font* GlTextCache::Font(int pixelSize, int outline) {
  auto key = std::make_pair(pixelSize, outline);
  auto it = fonts_.find(key);
  if (it != fonts_.end()) return it->second;
  TTF_Font* f = OpenFont(pixelSize);
  if (f && outline > 0) TTF_SetFontOutline(f, outline);
  fonts_[key] = f;
  return f;
}

int GlTextCache::PixelSize(const Text& text, float pixelsPerUnit) {
  return static_cast<int>(std::lround(text.fontSize * pixelsPerUnit));
}

int GlTextCache::OutlinePixels(const Text& text, float pixelsPerUnit) {
  return text.outline
             ? std::max(1, static_cast<int>(std::lround(text.outlineWidth * pixelsPerUnit)))
             : 0;
}

// The fill's alpha is left out because the body is rendered opaque and the backend applies that
// alpha when drawing, so a fading text keeps one entry. The rim's alpha is baked into the pixels
// and must be in the key.
void GlTextCache::MakeKey(const Text& text, int pixelSize, int outline) {
  const SDL_Color fill = ToSdl(text.color), rim = RimOf(text);
  key_.assign(text.text);
  key_.push_back('\x1f');
  for (int v : {pixelSize, outline, static_cast<int>(text.alignment), int(fill.r), int(fill.g),
                int(fill.b), int(rim.r), int(rim.g), int(rim.b), int(rim.a)}) {
    key_.append(std::to_string(v));
    key_.push_back(',');
  }
}

GlTextCache::Picture GlTextCache::Render(const Text& text, int pixelSize, int outline) {
  const SDL_Color fill = ToSdl(text.color), rim = RimOf(text);
  TTF_Font* font = Font(pixelSize, 0);
  if (!font) return {};
  TTF_SetFontWrappedAlign(font, WrapAlign(text.alignment));
  // A wrap width of 0 breaks lines only at newlines.
  SDL_Surface* body = TTF_RenderUTF8_Blended_Wrapped(font, text.text.c_str(), fill, 0);
  if (!body) return {};
  SDL_Surface* out = nullptr;
  if (outline > 0) {
    TTF_Font* rimFont = Font(pixelSize, outline);
    TTF_SetFontWrappedAlign(rimFont, WrapAlign(text.alignment));
    SDL_Color opaqueRim{rim.r, rim.g, rim.b, 255};  // its alpha is applied when blitting
    SDL_Surface* edge =
        rimFont ? TTF_RenderUTF8_Blended_Wrapped(rimFont, text.text.c_str(), opaqueRim, 0)
                : nullptr;
    if (edge) {
      out = SDL_CreateRGBSurfaceWithFormat(0, edge->w, edge->h, 32, SDL_PIXELFORMAT_RGBA32);
      SDL_FillRect(out, nullptr, SDL_MapRGBA(out->format, 0, 0, 0, 0));
      SDL_SetSurfaceAlphaMod(edge, rim.a);
      SDL_SetSurfaceBlendMode(edge, SDL_BLENDMODE_BLEND);
      SDL_BlitSurface(edge, nullptr, out, nullptr);
      // The rim's picture extends past the glyphs by the outline on each side, so the body is
      // shifted by that much to sit centred in it.
      SDL_Rect at{outline, outline, body->w, body->h};
      SDL_SetSurfaceBlendMode(body, SDL_BLENDMODE_BLEND);
      SDL_BlitSurface(body, nullptr, out, &at);
      SDL_FreeSurface(edge);
    }
  }
  if (!out) {
    out = SDL_ConvertSurfaceFormat(body, SDL_PIXELFORMAT_RGBA32, 0);
    // There is no rim in this picture, so the caller must not shift the text for one.
    outline = 0;
  }
  SDL_FreeSurface(body);
  return {out, out ? outline : 0};
}

void GlTextCache::RenderAhead(const Scene& scene) {
  if (!fontOk_) return;
  std::vector<UiLayout::Element> shown;
  UiLayout::Collect(scene, shown);
  for (const UiLayout::Element& e : shown) {
    if (!e.text || !e.text->Enabled() || e.text->text.empty()) continue;
    const Text& t = *e.text;
    // The same cap and lower limit as in Get; otherwise the keys would differ and the work done
    // ahead would never be found.
    int px = std::min(PixelSize(t, e.pixelsPerUnit), 400);
    if (px < 2) continue;
    const int outline = OutlinePixels(t, e.pixelsPerUnit);
    MakeKey(t, px, outline);
    if (entries_.count(key_) || ahead_.count(key_)) continue;
    if (Picture p = Render(t, px, outline); p.surface) ahead_.emplace(key_, p);
  }
}

const GlTextCache::Entry* GlTextCache::Get(const Text& text, int pixelSize, int outline,
                                           long frame) {
  if (!fontOk_ || text.text.empty() || pixelSize < 2) return nullptr;
  pixelSize = std::min(pixelSize, 400);
  MakeKey(text, pixelSize, outline);
  auto it = entries_.find(key_);
  if (it != entries_.end()) {
    it->second.lastUsed = frame;
    return &it->second;
  }

  Picture picture;
  if (auto ready = ahead_.find(key_); ready != ahead_.end()) {
    picture = ready->second;
    // The surface now belongs to this call; left in the map, Evict would free it a second time.
    ahead_.erase(ready);
  } else {
    picture = Render(text, pixelSize, outline);
  }
  SDL_Surface* out = picture.surface;
  // A failure is not remembered, so the next call renders again.
  if (!out) return nullptr;

  Entry e;
  e.width = out->w;
  e.height = out->h;
  e.outline = picture.outline;
  e.lastUsed = frame;
  glGenTextures(1, &e.texture);
  glBindTexture(GL_TEXTURE_2D, e.texture);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  // The row length is in pixels, the pitch in bytes at 4 per pixel: a pitch of 416 gives 104.
  glPixelStorei(GL_UNPACK_ROW_LENGTH, out->pitch / 4);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, out->w, out->h, 0, GL_RGBA, GL_UNSIGNED_BYTE,
               out->pixels);
  // Back to the default, as this state would skew later uploads of other textures.
  glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
  // There is only one level, and the default filter, which expects mipmaps, would leave the
  // texture incomplete.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  SDL_FreeSurface(out);
  // The map keeps its elements in place as it grows, so the pointer holds until Evict drops the
  // entry.
  return &entries_.emplace(key_, e).first->second;
}

void GlTextCache::Evict(long frame, long maxAge) {
  for (auto& [k, p] : ahead_) SDL_FreeSurface(p.surface);
  ahead_.clear();
  for (auto it = entries_.begin(); it != entries_.end();) {
    // With a maxAge of 120 at frame 300, an entry last used at 180 stays and one from 179 goes.
    if (frame - it->second.lastUsed > maxAge) {
      glDeleteTextures(1, &it->second.texture);
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace zen
