#pragma once
// The SDL platform for one run of the game: a window (portrait by default, resizable, high-DPI
// aware) with a hardware-accelerated renderer, or the software renderer when no accelerated one
// can be made; or, headless, an offscreen surface drawn by the software renderer, which is what
// screenshots and the golden-image test use. It installs the engine's hooks: image decoding for
// sprites, real font metrics for text layout, the SDL2_mixer mixer (windowed runs with a sound
// device), Screen size and dpi, and the frame loop's input and draw steps.
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;

namespace engine {

class DrawList;
class FrameLoop;
class SdlDrawer;
class SdlFonts;

struct SdlBackendOptions {
  bool headless = false;
  // Window size in points (pixels when headless).
  int width = 540;
  int height = 960;
  std::string title = "Quorbit";
  // Windowed only: skip the accelerated renderer.
  bool forceSoftware = false;
  // Windowed only: open the sound device (headless runs keep the silent mixer).
  bool audio = true;
  // Headless only: a frame builds its draw list and leaves the rasterising to the next
  // ReadPixels or SaveScreenshot, which draw the last list built. For runs that look at a few
  // frames of many (end-to-end and golden-image tests), where drawing was most of their time.
  bool drawWhenRead = false;
};

class SdlBackendError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class SdlBackend {
 public:
  // Throws SdlBackendError when SDL cannot give a window (or a surface) and a renderer.
  explicit SdlBackend(const SdlBackendOptions& options);
  ~SdlBackend();
  SdlBackend(const SdlBackend&) = delete;
  SdlBackend& operator=(const SdlBackend&) = delete;

  bool headless() const { return headless_; }
  // Drawable size in pixels.
  int width() const { return width_; }
  int height() const { return height_; }
  // "software", "opengl", ... as SDL names it.
  const std::string& rendererName() const { return rendererName_; }

  // Input::BeginFrame, then every pending SDL event into the engine (windowed; headless does
  // only the BeginFrame). A quit event makes Application::Quit.
  void PumpEvents();
  // Builds the scene's draw list and draws it (then presents, in a window). A requested
  // screenshot is taken from this frame. With drawWhenRead the drawing waits for a read.
  void RenderFrame();
  // Draws a prepared list (benchmarks, tests).
  void Draw(const DrawList& list);
  void Present();

  // Saves what was last drawn as PNG. Headless: at once; windowed: read back from the
  // renderer. Returns false (logged) when it cannot.
  bool SaveScreenshot(const std::string& path);

  // What was last drawn, RGBA bytes, top row first (width * height * 4).
  std::vector<std::uint8_t> ReadPixels() const;

  // Sets the frame loop's input hook to PumpEvents and its draw hook to RenderFrame.
  void Attach(FrameLoop& loop);

  const std::shared_ptr<SdlFonts>& fonts() const { return fonts_; }
  SDL_Renderer* renderer() const { return renderer_; }

 private:
  void UpdateScreenSize();
  // Draws the list a drawWhenRead frame left undrawn.
  void DrawPending() const;

  bool headless_;
  SDL_Window* window_ = nullptr;
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::shared_ptr<SdlFonts> fonts_;
  std::unique_ptr<SdlDrawer> drawer_;
  std::unique_ptr<DrawList> list_;
  std::string rendererName_;
  int width_ = 0;
  int height_ = 0;
  bool audioOpen_ = false;
  bool drawWhenRead_ = false;
  mutable bool listPending_ = false;
};

}  // namespace engine
