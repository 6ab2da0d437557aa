// The window and its event loop: SDL video (X11 or Wayland only), an OpenGL
// context (3.0 with the GL3 renderer, else 2.x with the GL2 renderer), the
// toolkit's backends, the window icon, the desktop's light or dark
// preference, repaint requests from workers as SDL user events, and SIGINT
// and SIGTERM as SDL's quit event.
#include <SDL.h>
#include <SDL_opengl.h>

#include <cstdlib>
#include <chrono>
#include <cstring>
#include <mutex>
#include <thread>
#include <optional>
#include <string>

#include "vd/shell/app.hpp"
#include "vd/shell/app_frame.hpp"
#include "vd/shell/app_names.hpp"
#include "vd/shell/app_env.hpp"
#include "vd/shell/app_portal.hpp"
#include "vd/shell/close_signals.hpp"
#include "vd/shell/frame_input.hpp"
#include "vd/shell/labels.hpp"
#include "vd/shell/one_line_paste.hpp"
#include "vd/shell/probe.hpp"
#include "vd/shell/session_bus.hpp"
#include "vd/shell/x11_clipboard.hpp"
#include <imgui.h>
#include <imgui_impl_opengl2.h>
#include <imgui_impl_opengl3.h>
#include <imgui_impl_sdl.h>
#include <stb_image.h>
#include "vd/shell/theme.hpp"

extern "C" {
extern const unsigned char vd_icon_png[];
extern const unsigned long long vd_icon_png_size;
}

namespace vd {
namespace {

Uint32 g_wake_event = 0;

// Events come from other threads (workers asking for a frame, the thread
// that takes the close signals) from SDL's start until the window closes;
// after that (SDL being shut down while they may still run) they are
// dropped.
std::mutex g_wake_lock;
bool g_wake_open = false;

// Pushes SDL's quit event, or (`quit` false) the repaint request once it
// is registered.
void push_from_thread(bool quit) {
  std::lock_guard<std::mutex> g(g_wake_lock);
  const Uint32 type = quit ? static_cast<Uint32>(SDL_QUIT) : g_wake_event;
  if (!g_wake_open || type == 0 || type == static_cast<Uint32>(-1)) return;
  SDL_Event e{};
  e.type = type;
  SDL_PushEvent(&e);
}

void wake_window() { push_from_thread(false); }

void close_window() { push_from_thread(true); }

void open_wake_ups() {
  std::lock_guard<std::mutex> g(g_wake_lock);
  g_wake_open = true;
}

void close_wake_ups() {
  std::lock_guard<std::mutex> g(g_wake_lock);
  g_wake_open = false;
}

// SDL is shut down once no other thread can push an event into it.
void quit_sdl() {
  close_wake_ups();
  SDL_Quit();
}

void release_texture(unsigned id) {
  GLuint t = id;
  glDeleteTextures(1, &t);
}

// The figure's straight-alpha pixels go up unchanged: the toolkit's
// renderer blends with (SRC_ALPHA, ONE_MINUS_SRC_ALPHA).
std::optional<Texture> upload_texture(const FigureImage& image) {
  GLuint id = 0;
  glGenTextures(1, &id);
  if (!id) return std::nullopt;
  glBindTexture(GL_TEXTURE_2D, id);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, static_cast<GLsizei>(image.width), static_cast<GLsizei>(image.height), 0,
               GL_RGBA, GL_UNSIGNED_BYTE, image.pixels.data());
  if (probe::enabled()) {
    std::vector<std::uint8_t> back(image.pixels.size());
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, back.data());
    probe::texture_made(back == image.pixels);
  }
  return Texture(id, image.width, image.height);
}

void set_icon(SDL_Window* window) {
  int w = 0, h = 0, n = 0;
  unsigned char* px = stbi_load_from_memory(vd_icon_png, static_cast<int>(vd_icon_png_size), &w, &h, &n, 4);
  if (!px) return;
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(px, w, h, 32, w * 4, SDL_PIXELFORMAT_RGBA32);
  if (s) {
    SDL_SetWindowIcon(window, s);
    SDL_FreeSurface(s);
  }
  stbi_image_free(px);
}

}  // namespace

bool run_window(std::optional<std::string> open_value, std::optional<std::string> theme_value,
                std::optional<std::string> ask_value, std::string& error) {
  const std::string title = app_title();
  const std::string program = program_name();
  setenv("SDL_VIDEO_X11_WMCLASS", program.c_str(), 0);
  keep_session_off_disk();
  // Before any thread starts (the session bus check, SDL's, the renderer's
  // and the engine's threads all inherit the mask).
  hold_close_signals();
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  // A session bus that takes connections and never answers would keep SDL
  // from starting (its bus library waits without a bound): it is asked
  // first, for a bounded time, and switched off when silent.
  if (const std::string note = switch_off_silent_session_bus(); !note.empty()) warn_on_stderr(note);
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    error = SDL_GetError();
    return false;
  }
  open_wake_ups();
  watch_close_signals(close_window);
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!driver || (std::strcmp(driver, "x11") != 0 && std::strcmp(driver, "wayland") != 0)) {
    error = no_display_message(std::getenv("DISPLAY"), std::getenv("WAYLAND_DISPLAY"));
    quit_sdl();
    return false;
  }
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  // Hidden until its first frame is drawn: a window mapped earlier shows
  // black while the fonts and the renderer start.
  SDL_Window* window =
      SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1320, 860,
                       SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN);
  if (!window) {
    error = SDL_GetError();
    quit_sdl();
    return false;
  }
  SDL_SetWindowMinimumSize(window, 760, 520);
  set_icon(window);
  SDL_GLContext gl = SDL_GL_CreateContext(window);
  bool gl3 = gl != nullptr;
  if (!gl) {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    gl = SDL_GL_CreateContext(window);
  }
  if (!gl) {
    error = SDL_GetError();
    SDL_DestroyWindow(window);
    quit_sdl();
    return false;
  }
  SDL_GL_MakeCurrent(window, gl);
  SDL_GL_SetSwapInterval(1);

  IMGUI_CHECKVERSION();
  ImGui::CreateContext();
  ImGuiIO& io = ImGui::GetIO();
  io.IniFilename = nullptr;
  io.LogFilename = nullptr;
  // Buttons, selectors and links are reached with the arrow keys and
  // pressed with Space or Enter. The text cursor does not blink, so that
  // an idle window needs no frames.
  io.ConfigFlags |= ImGuiConfigFlags_NavEnableKeyboard;
  io.ConfigInputTextCursorBlink = false;
  ImGui_ImplSDL2_InitForOpenGL(window, gl);
  // A paste into the question and search boxes asks the X clipboard's
  // owner from a thread of its own, as long as it takes to answer.
  std::shared_ptr<X11Clipboard> x11_clipboard = open_x11_clipboard(window, wake_window);
  install_one_line_paste(io, late_reader(x11_clipboard));
  if (gl3 && !ImGui_ImplOpenGL3_Init("#version 130")) gl3 = false;
  if (!gl3 && !ImGui_ImplOpenGL2_Init()) {
    error = "the OpenGL renderer could not start";
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext();
    SDL_GL_DeleteContext(gl);
    SDL_DestroyWindow(window);
    quit_sdl();
    return false;
  }
  set_texture_release(release_texture);

  {
    std::lock_guard<std::mutex> g(g_wake_lock);
    g_wake_event = SDL_RegisterEvents(1);
  }
  GuiContext ctx;
  ctx.repaint = wake_window;
  ctx.upload = upload_texture;
  if (const unsigned delay = probe::compute_delay_ms()) {
    ctx.start_compute = [delay](ComputeJob job) {
      return spawn_worker([delay, job = std::move(job)]() mutable {
        std::this_thread::sleep_for(std::chrono::milliseconds(delay));
        compute_worker(std::move(job));
      });
    };
  }

  install_fonts();
  const bool desktop_dark = desktop_prefers_dark(portal_colour_scheme(), std::getenv("GTK_THEME"));
  std::unique_ptr<App> app =
      create_app(ctx, std::move(open_value), std::move(theme_value), std::move(ask_value), desktop_dark);
  apply_theme(app->dark);

  bool running = true;
  bool shown = false;
  int idle_frames = 0;
  // The events that have come since the last frame are taken in one batch,
  // up to the first that must wait for the next frame (FrameBatch): a key
  // released in the batch that pressed it, a key pressed after a click.
  std::optional<SDL_Event> held;
  auto handle = [&](const SDL_Event& event) {
    // The keys between the panels are the program's: the toolkit's own
    // window switcher (Ctrl+Tab) never sees them.
    if (!take_panel_key(*app, event)) pass_event(event);
    if (event.type == SDL_QUIT) running = false;
    if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE &&
        event.window.windowID == SDL_GetWindowID(window))
      running = false;
  };
  while (running) {
    SDL_Event event;
    bool got = false;
    if (held) {
      event = *held;
      held.reset();
      got = true;
    } else {
      // Draw a few frames after each event so that the toolkit's state
      // settles; then sleep until input or a worker's repaint request, or
      // for a tenth of a second while the spinner turns.
      if (idle_frames <= 2)
        got = SDL_PollEvent(&event) == 1;
      else if (animating(*app))
        got = SDL_WaitEventTimeout(&event, 100) == 1;
      else
        got = SDL_WaitEvent(&event) == 1;
    }
    if (got) {
      idle_frames = 0;
      FrameBatch batch;
      do {
        if (batch.waits(event, io.WantTextInput)) {
          held = event;
          break;
        }
        handle(event);
      } while (SDL_PollEvent(&event) == 1);
    } else {
      ++idle_frames;
    }
    if (!running) break;
    if (gl3)
      ImGui_ImplOpenGL3_NewFrame();
    else
      ImGui_ImplOpenGL2_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    press_with_enter();
    ImGui::NewFrame();
    update(*app, ctx);
    ImGui::Render();
    glViewport(0, 0, static_cast<int>(io.DisplaySize.x * io.DisplayFramebufferScale.x),
               static_cast<int>(io.DisplaySize.y * io.DisplayFramebufferScale.y));
    const Rgb bg = palette(app->dark).background;
    glClearColor(bg.r / 255.0f, bg.g / 255.0f, bg.b / 255.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    if (gl3)
      ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
    else
      ImGui_ImplOpenGL2_RenderDrawData(ImGui::GetDrawData());
    SDL_GL_SwapWindow(window);
    probe::frame_shown(*app);
    if (!shown) {
      // The first frame is drawn: show the window and draw it again at once
      // (a window's contents are lost while it is unmapped).
      SDL_ShowWindow(window);
      shown = true;
      idle_frames = 0;
    }
  }

  close_wake_ups();
  install_one_line_paste(io);
  x11_clipboard.reset();
  app.reset();
  if (gl3)
    ImGui_ImplOpenGL3_Shutdown();
  else
    ImGui_ImplOpenGL2_Shutdown();
  ImGui_ImplSDL2_Shutdown();
  ImGui::DestroyContext();
  SDL_GL_DeleteContext(gl);
  SDL_DestroyWindow(window);
  quit_sdl();
  return true;
}

}  // namespace vd
