/*
 * Opens a window, starts the host in it and loops until the window closes or the director ends.
 * Each turn first empties the event queue, turning mouse, key and window events into touches, back
 * keys and pause steps, then either waits or draws one frame, saves the screenshots that are due
 * and swaps. Time is counted in seconds from just before the loop. Cleanup rests on the order of
 * the locals: the host goes first, then the application, then the SDL session.
 */
#include "app/desktop/DesktopHost.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "app/common/AppFactory.h"
#include "app/common/Host.h"
#include "engine/audio/AudioBackend.h"
#include "engine/audio/sdl/SdlAudioBackend.h"
#include "engine/director/Director.h"
#include "engine/render/Renderer.h"

namespace {

// Declared first in RunDesktop so that it is destroyed last, on each early return too. The context
// goes before its window, and SDL_Quit runs only if SDL_Init succeeded.
struct SdlSession {
    bool ok = false;
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    ~SdlSession() {
        if (context) SDL_GL_DeleteContext(context);
        if (window) SDL_DestroyWindow(window);
        if (ok) SDL_Quit();
    }
};

// A phone-shaped window, scaled down to fit the screen when needed.
void FitToScreen(int& w, int& h) {
    // The cap of 1.0 means a window is never enlarged. With 1920x1040 usable, 720x1280 is limited
    // by its height: 1040 * 0.95 / 1280 is about 0.77, which gives a width of 555. If the bounds
    // cannot be read, the size stays as asked.
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return;
    double scale = std::min({1.0, usable.w * 0.95 / w, usable.h * 0.95 / h});
    w = static_cast<int>(w * scale);
    h = static_cast<int>(h * scale);
}

}  // namespace

int RunDesktop(const HostOptions& options) {
    SdlSession sdl;
    // EGL gives an ES 2 context that the GLES library drives directly.
    SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
    SDL_SetHint(SDL_HINT_OPENGL_ES_DRIVER, "1");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_TIMER | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "desktop: SDL_Init failed: %s\n", SDL_GetError());
        return 1;
    }
    sdl.ok = true;
    // SDL reads these attributes when it creates the window and the context, so they have to be
    // set before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);

    int w = options.width, h = options.height;
    FitToScreen(w, h);
    sdl.window = SDL_CreateWindow("Velto", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                  SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!sdl.window) {
        std::fprintf(stderr, "desktop: no window: %s\n", SDL_GetError());
        return 1;
    }
    sdl.context = SDL_GL_CreateContext(sdl.window);
    if (!sdl.context) {
        std::fprintf(stderr, "desktop: no OpenGL ES 2 context: %s\n", SDL_GetError());
        return 1;
    }
    SDL_GL_SetSwapInterval(1);

    // On a high-density screen the drawable has more pixels than the window has points. The host
    // gets the drawable's size, which may differ from the size asked for.
    int drawableW = w, drawableH = h;
    SDL_GL_GetDrawableSize(sdl.window, &drawableW, &drawableH);
    HostOptions frameOptions = options;
    frameOptions.width = drawableW;
    frameOptions.height = drawableH;

    // Set before the host starts, because the application may play music during its launch. The
    // host's destructor drops it again.
    engine::setSharedAudioBackend(engine::openDeviceAudioBackend());
    auto app = CreateApplication();
    Host host(frameOptions, *app);
    std::string error;
    if (!host.start(error)) {
        std::fprintf(stderr, "desktop: %s\n", error.c_str());
        return 1;
    }
    auto& director = engine::Director::shared();
    // Window points to design coordinates through the drawable's pixels.
    auto toDesign = [&](int x, int y) {
        // A 360-point window with a 720-pixel drawable turns x = 100 into pixel 200. The window
        // size is asked for at each event, the drawable size only once.
        int ww = 1, wh = 1;
        SDL_GetWindowSize(sdl.window, &ww, &wh);
        engine::Point pixels(x * static_cast<float>(drawableW) / ww, y * static_cast<float>(drawableH) / wh);
        return director.convertToGL(pixels);
    };

    const Uint64 frequency = SDL_GetPerformanceFrequency();
    // Taken after the launch, so loading time does not count towards the screenshot times.
    const Uint64 start = SDL_GetPerformanceCounter();
    auto seconds = [&] { return static_cast<double>(SDL_GetPerformanceCounter() - start) / frequency; };
    // Screenshots at their times on the wall clock, of the frame drawn then
    // (read back before the swap).
    std::vector<HostOptions::Shot> shots = options.screenshots;
    // Sorted by time so that one index can walk the list.
    std::sort(shots.begin(), shots.end(), [](const auto& a, const auto& b) { return a.at < b.at; });
    std::size_t nextShot = 0;
    // Makes the left button act as a single finger: moves count only while it is down, and an end
    // needs a beginning.
    bool mouseDown = false;
    bool running = true;
    double nextFrame = 0;
    while (running && !host.ended()) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            switch (e.type) {
                case SDL_QUIT:
                    // The break leaves only the switch; the remaining events are still read before
                    // the loop stops.
                    director.end();
                    running = false;
                    break;
                case SDL_MOUSEBUTTONDOWN:
                    if (e.button.button == SDL_BUTTON_LEFT && !mouseDown) {
                        mouseDown = true;
                        director.queueTouchBegan(toDesign(e.button.x, e.button.y));
                    }
                    break;
                case SDL_MOUSEMOTION:
                    if (mouseDown) director.queueTouchMoved(toDesign(e.motion.x, e.motion.y));
                    break;
                case SDL_MOUSEBUTTONUP:
                    if (e.button.button == SDL_BUTTON_LEFT && mouseDown) {
                        mouseDown = false;
                        director.queueTouchEnded(toDesign(e.button.x, e.button.y));
                    }
                    break;
                case SDL_KEYDOWN:
                    // Key repeats are dropped, so holding the key down sends one back key.
                    if (!e.key.repeat && (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_BACKSPACE ||
                                          e.key.keysym.sym == SDLK_AC_BACK))
                        director.queueBackKey();
                    break;
                case SDL_WINDOWEVENT:
                    if (e.window.event == SDL_WINDOWEVENT_MINIMIZED || e.window.event == SDL_WINDOWEVENT_HIDDEN)
                        host.enterBackground();
                    else if (e.window.event == SDL_WINDOWEVENT_RESTORED || e.window.event == SDL_WINDOWEVENT_SHOWN)
                        host.enterForeground();
                    break;
                default:
                    break;
            }
        }
        if (!running) break;
        double now = seconds();
        if (now < nextFrame) {
            // Rounds down to whole milliseconds, so the last fraction is spent polling. Going
            // round the loop again keeps input flowing during the wait.
            SDL_Delay(static_cast<Uint32>((nextFrame - now) * 1000));
            continue;
        }
        const double interval = director.getAnimationInterval();
        // Keeps a steady pace but does not catch up after a stall: with nextFrame at 0.10 and now
        // at 0.50 it becomes 0.50, not 0.117, so the lost frames are not drawn in a burst.
        nextFrame = std::max(nextFrame + interval, now);
        host.frame(now);
        // Takes the first frame at or after each time; several shots that are due together show
        // the same frame.
        while (nextShot < shots.size() && shots[nextShot].at <= now) {
            if (!engine::saveScreenshot(host.renderer(), shots[nextShot].path, &error)) {
                std::fprintf(stderr, "desktop: the screenshot %s cannot be written: %s\n",
                             shots[nextShot].path.c_str(), error.c_str());
                return 1;
            }
            std::printf("desktop: wrote %s at %.2f s\n", shots[nextShot].path.c_str(), now);
            std::fflush(stdout);
            ++nextShot;
        }
        SDL_GL_SwapWindow(sdl.window);
    }
    return 0;
}
