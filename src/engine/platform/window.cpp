/*
 * Opens an SDL window with an OpenGL ES 3 context and turns SDL's events into the game's own
 * state. The constructor sets hints, starts SDL, sets the context's attributes, then makes window
 * and context, in an order SDL depends on. From then on PumpEvents drains the queue through
 * Native, which feeds Input, pauses Application and measures Screen. Native also remembers whether
 * the window must be shown whole, and a BackBuffer asks EGL how old the framebuffer's content is.
 */
#include "engine/platform/window.h"

#include <SDL.h>
#include <malloc.h>

#include <optional>

#include "engine/base/text.h"
#include "engine/platform/application.h"
#include "engine/platform/input.h"

namespace {

// Pictures, and the driver's copies of them, take megabytes each. Left to itself the C library soon keeps such blocks
// in its heap once they are freed, and each new level then leaves the process bigger; mapped alone, they go back at
// once.
void GiveBackBigBlocks() {
#ifdef M_MMAP_THRESHOLD
  // Setting the threshold by hand also stops glibc from raising it as mapped blocks are freed. A 4
  // MB picture is then mapped every time, while a 100 KB block still comes from the heap.
  constexpr int kBigBlock = 1 << 20;
  mallopt(M_MMAP_THRESHOLD, kBigBlock);
#endif
}

[[noreturn]] void Fail(std::string_view what) {
  throw std::runtime_error(fmt::format("{} ({})", what, SDL_GetError()));
}

// SDL falls back on drivers that show nothing, and the player would wait for a window for ever. An empty choice of
// driver is no choice, to SDL as here.
bool IsBlindFallback() {
  // SDL must have its video running here: the driver's name is null before that, and a string_view
  // cannot be made from null.
  const char* chosen = SDL_getenv("SDL_VIDEODRIVER");
  const std::string_view driver = SDL_GetCurrentVideoDriver();
  return !(chosen && *chosen) && (driver == "offscreen" || driver == "dummy" || driver == "evdev");
}

float StickValue(Sint16 raw) {
  constexpr float kDeadZone = 0.2f;
  // Small readings become 0 and the rest pass unscaled: 6000 gives 0.18 and so 0, while 8000 gives
  // 0.24 and stays 0.24. The lowest raw value, -32768, comes out a hair below -1.
  const float value = raw / 32767.f;
  return std::abs(value) < kDeadZone ? 0 : value;
}

void FeedPadAxis(const SDL_ControllerAxisEvent& event) {
  if (event.axis == SDL_CONTROLLER_AXIS_LEFTX) Input::Feed::Axis("Horizontal", StickValue(event.value));
  // SDL's stick values grow downwards, so both vertical axes are negated to make up positive.
  if (event.axis == SDL_CONTROLLER_AXIS_LEFTY) Input::Feed::Axis("Vertical", -StickValue(event.value));
  if (event.axis == SDL_CONTROLLER_AXIS_RIGHTX) Input::Feed::Axis("Horizontal2", StickValue(event.value));
  if (event.axis == SDL_CONTROLLER_AXIS_RIGHTY) Input::Feed::Axis("Vertical2", -StickValue(event.value));
}

void FeedPadButton(const SDL_ControllerButtonEvent& event) {
  if (event.button == SDL_CONTROLLER_BUTTON_A) Input::Feed::Axis("Fire1", event.state);
  if (event.button == SDL_CONTROLLER_BUTTON_B) Input::Feed::Axis("Cancel", event.state);
  if (event.button == SDL_CONTROLLER_BUTTON_RIGHTSHOULDER) Input::Feed::Axis("RB", event.state);
  if (event.button == SDL_CONTROLLER_BUTTON_LEFTSHOULDER) Input::Feed::Axis("LB", event.state);
}

// The display under the pointer, where the player is looking, and the first one otherwise.
int DisplayInUse() {
  SDL_Point pointer{};
  SDL_GetGlobalMouseState(&pointer.x, &pointer.y);
  // SDL answers with a negative number when it finds no display, which becomes display 0.
  return std::max(SDL_GetPointDisplayIndex(&pointer), 0);
}

// The few words of EGL that tell what a window's framebuffer holds after a swap, looked up through SDL, which has
// loaded the library; none of them is there where SDL drew with another.
class BackBuffer {
 public:
  explicit BackBuffer(SDL_GLContext context) {
    const auto currentContext = Lookup<void* (*)()>("eglGetCurrentContext");
    const auto currentDisplay = Lookup<void* (*)()>("eglGetCurrentDisplay");
    const auto currentSurface = Lookup<void* (*)(int)>("eglGetCurrentSurface");
    const auto queryString = Lookup<const char* (*)(void*, int)>("eglQueryString");
    query_ = Lookup<unsigned (*)(void*, void*, int, int*)>("eglQuerySurface");
    // The functions may be found although SDL made its context by other means, such as GLX.
    // Comparing contexts catches that, and the early return leaves both flags false, so that Age
    // answers 0.
    if (!currentContext || !currentDisplay || !currentSurface || !queryString || !query_ ||
        currentContext() != context) {
      return;
    }
    display_ = currentDisplay();
    surface_ = currentSurface(kDraw);
    const char* extensions = queryString(display_, kExtensions);
    int behaviour = 0;
    preserved_ = query_(display_, surface_, kSwapBehaviour, &behaviour) && behaviour == kBufferPreserved;
    told_ = extensions && Contains(extensions, "EGL_EXT_buffer_age");
  }

  int Age() const {
    // A preserved buffer still holds the last picture after a swap, so its age is 1 without
    // asking. Otherwise told_ is tested first, as query_ may be null when it is false.
    if (preserved_) return 1;
    int age = 0;
    return told_ && query_(display_, surface_, kBufferAge, &age) ? age : 0;
  }

 private:
  static constexpr int kExtensions = 0x3055, kDraw = 0x3059, kSwapBehaviour = 0x3093, kBufferPreserved = 0x3094,
                       kBufferAge = 0x313D;

  template <class Function>
  static Function Lookup(const char* name) {
    return reinterpret_cast<Function>(SDL_GL_GetProcAddress(name));  // NOLINT
  }

  unsigned (*query_)(void*, void*, int, int*) = nullptr;
  void *display_ = nullptr, *surface_ = nullptr;
  bool preserved_ = false, told_ = false;
};

// `share` runs from the top left corner.
Vec2 ScreenPoint(Vec2 share) { return Vec2(share.x, 1 - share.y) * Screen::Size(); }

}  // namespace

struct Window::Native {
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  // A hidden window draws into a buffer of its own that no swap touches.
  bool hidden = false;
  std::optional<BackBuffer> backBuffer;
  // Starts true, so that the first TakeExposed asks for a whole picture.
  bool exposed = true;

  // Also runs when the Window constructor throws, since native_ is complete by then; hence the
  // null checks. The context goes before its window, and SDL itself last.
  ~Native() {
    if (context) SDL_GL_DeleteContext(context);
    if (window) SDL_DestroyWindow(window);
    SDL_Quit();
  }

  void MeasureScreen() const {
    SDL_GL_GetDrawableSize(window, &Screen::width, &Screen::height);
    // A side of 0 is raised to 1, so that dividing by the screen's size stays defined.
    Screen::width = std::max(Screen::width, 1);
    Screen::height = std::max(Screen::height, 1);
  }

  // On a dense display the window's points are larger than the screen's pixels.
  void FeedMouse(int x, int y) const {
    // Dividing by the window's size in points gives a share, which holds at any density: x = 480
    // of 960 points is 0.5, or pixel 960 of a drawable 1920 wide.
    int width = 0, height = 0;
    SDL_GetWindowSize(window, &width, &height);
    Input::Feed::MouseMoved(ScreenPoint(Vec2(x, y) / Vec2(width, height)));
  }

  void FeedPlayer(const SDL_Event& event) {
    switch (event.type) {
      case SDL_MOUSEMOTION:
        return FeedMouse(event.motion.x, event.motion.y);
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        // The position goes first, so that the press is taken where the pointer is now.
        FeedMouse(event.button.x, event.button.y);
        if (event.button.button == SDL_BUTTON_LEFT) Input::Feed::Button(MouseButton::Left, event.button.state);
        if (event.button.button == SDL_BUTTON_RIGHT) Input::Feed::Button(MouseButton::Right, event.button.state);
        return;
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION:
        // SDL gives touches as shares of the window already, so they need no division by its size.
        return Input::Feed::Finger(event.tfinger.fingerId, ScreenPoint({event.tfinger.x, event.tfinger.y}));
      case SDL_FINGERUP:
        return Input::Feed::FingerLifted(event.tfinger.fingerId);
      case SDL_KEYDOWN:
      case SDL_KEYUP:
        return Input::Feed::Key(SDL_GetKeyName(event.key.keysym.sym), event.key.state);
      case SDL_CONTROLLERDEVICEADDED:
        // SDL sends button and axis events only for opened controllers. It also announces those
        // plugged in before the start, so this opens them too.
        SDL_GameControllerOpen(event.cdevice.which);
        return;
      case SDL_CONTROLLERDEVICEREMOVED:
        return Input::Feed::ReleaseEverything();
      case SDL_CONTROLLERAXISMOTION:
        return FeedPadAxis(event.caxis);
      case SDL_CONTROLLERBUTTONDOWN:
      case SDL_CONTROLLERBUTTONUP:
        return FeedPadButton(event.cbutton);
      case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) Application::SetPaused(false);
        if (event.window.event == SDL_WINDOWEVENT_EXPOSED || event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
          exposed = true;
        }
        if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
          // Keys let go while another window has the focus send no event here, and would otherwise
          // seem held.
          Input::Feed::ReleaseEverything();
          Application::SetPaused(true);
        }
        return;
    }
  }
};

Window::Window(Kind kind) : native_(std::make_unique<Native>()) {
  // Comes first because the threshold governs only blocks allocated after it is set.
  GiveBackBigBlocks();
  const bool hidden = kind == Kind::Hidden;
  // The override priority makes this win over an SDL_VIDEODRIVER set in the environment.
  if (hidden) SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, hidden ? "1" : "0");
  // Without this SDL would report each touch a second time, as a mouse event.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  if (SDL_Init(SDL_INIT_VIDEO) != 0 || (!hidden && IsBlindFallback())) {
    throw std::runtime_error("There is no display to open a window on");
  }
  // The result is not checked: a game without pads can still be played.
  if (!hidden) SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);

  // SDL reads these when it creates the window and the context, so they must be set before both.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  for (const SDL_GLattr channel : {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE})
    SDL_GL_SetAttribute(channel, 8);
  const Uint32 flags =
      SDL_WINDOW_OPENGL | (hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  Vec2 size = Screen::Size();
  const int display = hidden ? 0 : DisplayInUse();
  if (SDL_Rect room{}; !hidden && SDL_GetDisplayUsableBounds(display, &room) == 0) {
    size = SizeToFit(size, Vec2(room.w, room.h));
  }
  const int place = static_cast<int>(SDL_WINDOWPOS_CENTERED_DISPLAY(display));
  native_->window =
      SDL_CreateWindow("Glimkin", place, place, static_cast<int>(size.x), static_cast<int>(size.y), flags);
  if (!native_->window) Fail("The window cannot be opened");
  native_->context = SDL_GL_CreateContext(native_->window);
  if (!native_->context) Fail("This display has no OpenGL ES 3");
  native_->hidden = hidden;
  // A hidden window leaves here, so Screen keeps the size it was asked for.
  if (hidden) return;
  // Needs the context current, as SDL_GL_CreateContext has just made it.
  native_->backBuffer.emplace(native_->context);

  SDL_SetWindowMinimumSize(native_->window, 480, 270);
  SDL_GL_SetSwapInterval(1);
  native_->MeasureScreen();
}

Window::~Window() = default;

Vec2 Window::SizeToFit(Vec2 wanted, Vec2 room) {
  // What the window's title bar and borders take, as a share of the display.
  constexpr float kFrame = 0.9f;
  // The tighter side decides and 1 forbids growing. For 1920x1080 wanted in 1600x1200 the sides
  // give 0.75 and 1, so the window becomes 1440x810.
  const float shrink = std::min({1.f, room.x * kFrame / wanted.x, room.y * kFrame / wanted.y});
  return glm::floor(wanted * shrink);
}

void Window::PumpEvents() {
  for (SDL_Event event; SDL_PollEvent(&event);) {
    // Or-ing keeps a quit request standing when other events follow it.
    Application::quitRequested |= event.type == SDL_QUIT;
    native_->FeedPlayer(event);
  }
  // Measured once the queue is empty, so that several resizes in one call cost one measurement.
  native_->MeasureScreen();
  SDL_ShowCursor(Application::showSystemPointer);
  Application::keepScreenAwake ? SDL_DisableScreenSaver() : SDL_EnableScreenSaver();
}

void Window::PumpEventsIgnoringPlayer() {
  for (SDL_Event event; SDL_PollEvent(&event);) Application::quitRequested |= event.type == SDL_QUIT;
}

void Window::Present() { SDL_GL_SwapWindow(native_->window); }

int Window::BackBufferAge() const {
  if (native_->hidden) return 1;
  return native_->backBuffer ? native_->backBuffer->Age() : 0;
}

// Reading clears the flag, so any number of exposures between two calls is reported once.
bool Window::TakeExposed() { return std::exchange(native_->exposed, false); }
