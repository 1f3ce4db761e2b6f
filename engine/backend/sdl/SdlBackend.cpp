/*
 * Brings up SDL, picks a renderer and installs the engine's decoder, font metrics, UI bridge and
 * mixer, which the destructor withdraws before the SDL objects go. The attached frame loop calls
 * in for input and for drawing: the builder fills one reused draw list and the drawer rasterises
 * it. With deferred drawing a frame only marks that list as pending, and the next read of the
 * pixels draws it. The pixel size cached at startup and on window resizes serves input scaling and
 * readback alike.
 */
#include "engine/backend/sdl/SdlBackend.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cstring>

#include "engine/app/Application.h"
#include "engine/app/FrameLoop.h"
#include "engine/audio/Audio.h"
#include "engine/backend/sdl/SdlDrawer.h"
#include "engine/backend/sdl/SdlFonts.h"
#include "engine/backend/sdl/SdlImageDecoder.h"
#include "engine/backend/sdl/SdlInput.h"
#include "engine/backend/sdl/SdlMixer.h"
#include "engine/backend/sdl/SdlUiBridge.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/render/DrawList.h"
#include "engine/render/DrawListBuilder.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/FontMetrics.h"

namespace engine {

namespace {
// Whether an OpenGL renderer's GL is one of Mesa's software rasterisers. Its context is the
// current one right after the renderer is made.
bool RasterisedInSoftware(SDL_Renderer* renderer) {
  SDL_RendererInfo info;
  // Comparing six characters also accepts names such as "opengles2". Other renderers leave here,
  // before any GL call that would need a current context.
  if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name || std::strncmp(info.name, "opengl", 6) != 0) return false;
  using GetString = const unsigned char* (*)(unsigned);
  const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  constexpr unsigned kGlRenderer = 0x1F01;
  const auto* name = getString ? reinterpret_cast<const char*>(getString(kGlRenderer)) : nullptr;
  if (!name) return false;
  for (const char* soft : {"llvmpipe", "softpipe", "Software Rasterizer"})
    if (std::strstr(name, soft)) return true;
  return false;
}
}  // namespace

SdlBackend::SdlBackend(const SdlBackendOptions& o) : headless_(o.headless), drawWhenRead_(o.headless && o.drawWhenRead) {
  const Uint32 systems = headless_ ? 0u : static_cast<Uint32>(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  if (SDL_Init(systems) != 0) throw SdlBackendError(std::string("SDL_Init: ") + SDL_GetError());
  if (TTF_Init() != 0) {
    SDL_Quit();
    throw SdlBackendError(std::string("TTF_Init: ") + TTF_GetError());
  }
  IMG_Init(IMG_INIT_PNG);
  // Each side falls back on its own: a request of 0 by 1200 gives 540 by 1200.
  const int w = o.width > 0 ? o.width : 540, h = o.height > 0 ? o.height : 960;
  if (headless_) {
    // The drawer writes straight into this surface only when its format is RGBA32; with another
    // format its direct pixel paths decline and the slower renderer calls take over.
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (surface_) renderer_ = SDL_CreateSoftwareRenderer(surface_);
  } else {
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");  // fingers are reported as touches
    window_ = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (window_) {
      if (!o.forceSoftware) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
      // A GL renderer whose GL rasterises on the processor (a virtual display, no GPU driver)
      // spends most of its frame presenting through GL; SDL's own software renderer draws the
      // same frame into the window's pixels and presents them by a plain copy to the display.
      if (renderer_ && RasterisedInSoftware(renderer_)) {
        SDL_DestroyRenderer(renderer_);
        renderer_ = nullptr;
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
      }
      // Reached with no renderer in three cases: software was asked for, the accelerated one
      // failed, or it was just destroyed above.
      if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    }
  }
  if (!renderer_) {
    // Copied before the clean-up, whose SDL calls could replace the message. The destructor does
    // not run for a constructor that throws, so the window or surface is released here.
    const std::string why = SDL_GetError();
    if (window_) SDL_DestroyWindow(window_);
    if (surface_) SDL_FreeSurface(surface_);
    TTF_Quit();
    SDL_Quit();
    throw SdlBackendError(std::string(headless_ ? "offscreen renderer: " : "window: ") + why);
  }
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer_, &info) == 0 && info.name) rendererName_ = info.name;

  // One font set serves both the drawer and the installed metrics, so text is measured with the
  // fonts it is drawn with.
  fonts_ = std::make_shared<SdlFonts>();
  drawer_ = std::make_unique<SdlDrawer>(renderer_, fonts_);
  // Only this program writes to the offscreen surface, so a frame the same as the last one can
  // stay as drawn.
  if (headless_) {
    drawer_->SetKeepUnchangedFrames(true);
    drawer_->SetTargetSurface(surface_);
  }
  list_ = std::make_unique<DrawList>();
  SdlImageDecoder::Install();
  FontMetrics::Install(std::make_shared<SdlFontMetrics>(fonts_));
  SdlUiBridge::Install();
  UpdateScreenSize();
  if (!headless_ && o.audio) {
    if (auto mixer = SdlMixer::Open()) {
      Audio::SetMixer(mixer);
      // Set only when this backend installed a mixer, so the destructor leaves any other mixer
      // alone.
      audioOpen_ = true;
    }
  }
}

SdlBackend::~SdlBackend() {
  // Nothing may keep SDL objects past SDL_Quit.
  if (audioOpen_) Audio::SetMixer(nullptr);
  FontMetrics::Install(nullptr);
  SdlUiBridge::Uninstall();
  Texture2D::SetDecoder(nullptr);
  Sprite::ClearCache();  // their textures were decoded by this backend
  // The drawer's destructor destroys its cached textures, so it has to run while the renderer
  // still exists.
  drawer_.reset();
  fonts_.reset();
  SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  if (surface_) SDL_FreeSurface(surface_);
  IMG_Quit();
  TTF_Quit();
  SDL_Quit();
}

void SdlBackend::UpdateScreenSize() {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  width_ = w;
  height_ = h;
  Screen::SetSize(w, h);
  if (window_) {
    float ddpi = 0.0f;
    const int display = SDL_GetWindowDisplayIndex(window_);
    if (display >= 0 && SDL_GetDisplayDPI(display, &ddpi, nullptr, nullptr) == 0 && ddpi > 0.0f) Screen::SetDpi(ddpi);
  }
}

void SdlBackend::PumpEvents() {
  Input::BeginFrame();
  if (headless_) return;
  int winW = 0, winH = 0;
  SDL_GetWindowSize(window_, &winW, &winH);
  // Pixels per window point: 1080 pixels across a 540-point window give 2. A zero width falls back
  // to 1 instead of dividing by zero.
  const float ppp = winW > 0 ? static_cast<float>(width_) / static_cast<float>(winW) : 1.0f;
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    if (e.type == SDL_WINDOWEVENT &&
        (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED))
      UpdateScreenSize();
    // A resize has been applied by now, so the handler gets the new pixel size.
    SdlInput::Handle(e, ppp, width_, height_);
  }
}

void SdlBackend::Draw(const DrawList& list) {
  // Drops a deferred frame, so a later read cannot draw the older list over this one.
  listPending_ = false;
  drawer_->Draw(list);
}

void SdlBackend::RenderFrame() {
  DrawListBuilder::Build(*list_);
  if (drawWhenRead_) {
    // Each frame rebuilds the same list, so 100 frames followed by one read rasterise only the
    // last.
    listPending_ = true;
    return;
  }
  drawer_->Draw(*list_);
  Present();
}

void SdlBackend::DrawPending() const {
  if (!listPending_) return;
  // Cleared so that a second read in a row reuses the pixels already drawn; the flag is mutable
  // because const reads come through here.
  listPending_ = false;
  drawer_->Draw(*list_);
}

void SdlBackend::Present() {
  if (!headless_) SDL_RenderPresent(renderer_);
}

bool SdlBackend::SaveScreenshot(const std::string& path) {
  // Starts as failure, so a surface that cannot be made or read back ends in the logged error
  // below.
  int rc = -1;
  if (surface_) {
    DrawPending();
    rc = IMG_SavePNG(surface_, path.c_str());
  } else {
    // Windowed: after a present the back buffer is undefined, so draw the frame again first.
    DrawListBuilder::Build(*list_);
    drawer_->Draw(*list_);
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_RGBA32);
    if (s && SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, s->pixels, s->pitch) == 0)
      rc = IMG_SavePNG(s, path.c_str());
    if (s) SDL_FreeSurface(s);
    // Presented only after the readback, since presenting would leave the back buffer undefined
    // again.
    SDL_RenderPresent(renderer_);
  }
  if (rc != 0) Debug::LogError("Cannot save screenshot " + path + ": " + SDL_GetError());
  return rc == 0;
}

std::vector<std::uint8_t> SdlBackend::ReadPixels() const {
  DrawPending();
  // Rows are packed without padding: 540 by 960 gives 2073600 bytes. A zero size or a failed read
  // returns an empty vector, which callers need to check for.
  std::vector<std::uint8_t> out(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4u);
  if (out.empty() || SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, out.data(), width_ * 4) != 0)
    out.clear();
  return out;
}

void SdlBackend::Attach(FrameLoop& loop) {
  // Both hooks capture this object, and the destructor does not clear them, so the loop must not
  // run them once the backend is gone.
  loop.SetInputHook([this] { PumpEvents(); });
  loop.SetDrawHook([this] { RenderFrame(); });
}

}  // namespace engine
