#pragma once

// What the Java activity shell's renderer calls, through the JNI functions
// in jni_entry.cpp. Kept free of JNI so the steps can be tested anywhere.
// All calls come on the GL thread, which is the engine's main thread.
namespace android_entry {

// Where the packaged assets and the save file are; the defaults are the
// application's private folder. Takes effect at the first SurfaceCreated.
void SetFolders(const char* contentDir, const char* writableDir);

// The GL surface exists (again). The first call only sets the frame size,
// creates the application and launches it. A later call comes with a new GL
// context (the old one was lost while the activity was away): nothing is
// launched again, but every texture and label comes back in the new one.
// When the launch fails (a folder cannot be used) it is logged and nothing
// runs until a later call launches.
void SurfaceCreated(int width, int height);
// One frame at `now` seconds.
void DrawFrame(double now);
// The activity paused or resumed: the application's background and
// foreground steps.
void Pause();
void Resume();
// Touches in view pixels, origin top left.
void TouchBegan(float x, float y);
void TouchMoved(float x, float y);
void TouchEnded(float x, float y);
void TouchCancelled(float x, float y);
// The Android back key.
void BackKey();

bool IsLaunched();
// Drops the application and the host (tests).
void Shutdown();

}  // namespace android_entry
