package com.pelumora.velto;

// Stand-in for the shell's renderer (a GLSurfaceView.Renderer on the
// phone). Its native methods are the library's entry points; the GL view
// calls every method here on its GL thread, the thread the game runs on.
//
// The entry points, in the order the shell uses them:
//   nativeInit(width, height)      the surface exists: the first call sets
//                                  the frame size and launches the game, a
//                                  later one (a new GL context after the old
//                                  was lost) brings back what was drawn
//   nativeRender(now)              one frame at `now` seconds of the shell's
//                                  frame clock
//   nativeTouchesBegin/Move/End/Cancel(x, y)
//                                  one touch, in view pixels from the top
//                                  left
//   nativeKeyDown(keyCode)         a key; true when the game took it (the
//                                  back key only)
//   nativeOnPause(), nativeOnResume()
//                                  the activity went to the background or
//                                  came back
public class VeltoRenderer {
    private static native void nativeInit(int width, int height);
    private static native void nativeRender(double now);
    private static native void nativeOnPause();
    private static native void nativeOnResume();
    private static native void nativeTouchesBegin(float x, float y);
    private static native void nativeTouchesMove(float x, float y);
    private static native void nativeTouchesEnd(float x, float y);
    private static native void nativeTouchesCancel(float x, float y);
    private static native boolean nativeKeyDown(int keyCode);

    public void onSurfaceCreated(int width, int height) {
        nativeInit(width, height);
    }

    public void onDrawFrame(double now) {
        nativeRender(now);
    }

    public void handleOnPause() {
        nativeOnPause();
    }

    public void handleOnResume() {
        nativeOnResume();
    }

    public void handleActionDown(float x, float y) {
        nativeTouchesBegin(x, y);
    }

    public void handleActionMove(float x, float y) {
        nativeTouchesMove(x, y);
    }

    public void handleActionUp(float x, float y) {
        nativeTouchesEnd(x, y);
    }

    public void handleActionCancel(float x, float y) {
        nativeTouchesCancel(x, y);
    }

    public boolean handleKeyDown(int keyCode) {
        return nativeKeyDown(keyCode);
    }
}
