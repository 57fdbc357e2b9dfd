package com.pelumora.velto;

// The stand-in GL view's surface: an offscreen GL ES 2 context with a
// surface of the view's size, current on the calling thread. On the phone
// the GL view makes these through the system's EGL; here the process that
// runs the VM registers these natives before a view is made.
final class HeadlessSurface {
    private HeadlessSurface() {}

    // False when no context can be made.
    static native boolean nativeCreate(int width, int height);
    // The context and everything in it go, as a phone's do in the
    // background.
    static native void nativeDestroy();
    // The frame's drawing is done.
    static native void nativeFinishFrame();
    // The surface's pixels, RGBA, bottom row first (as GL reads them).
    static native byte[] nativeReadPixels();
}
