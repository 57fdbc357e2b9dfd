package com.pelumora.velto;

import java.util.concurrent.CountDownLatch;
import java.util.concurrent.FutureTask;
import java.util.concurrent.LinkedBlockingQueue;
import java.util.concurrent.TimeUnit;

// Stand-in for the activity's GL view (a GLSurfaceView on the phone). One
// GL thread owns the surface and runs the renderer; touches, keys and the
// activity's pause and resume come from the UI thread and reach the
// renderer through the GL thread's queue, in order. As on the phone, a
// pause loses the surface with its GL context, and the resume after it
// makes new ones and tells the renderer the surface exists again; the
// queued pause and resume steps run before the surface goes or comes.
//
// Frames are drawn when asked, on a virtual clock of 1/60 s a frame, so the
// caller decides how much time passes; passTime moves the clock while the
// activity is away.
public class VeltoGLSurfaceView {
    // android.view.MotionEvent and android.view.KeyEvent values.
    public static final int ACTION_DOWN = 0;
    public static final int ACTION_UP = 1;
    public static final int ACTION_MOVE = 2;
    public static final int ACTION_CANCEL = 3;
    public static final int KEYCODE_BACK = 4;
    public static final int KEYCODE_MENU = 82;

    public static final double FRAME_SECONDS = 1.0 / 60;
    // Longer than any queued work should take, even under a sanitizer.
    private static final long IDLE_TIMEOUT_SECONDS = 300;

    private final VeltoRenderer renderer;
    private final int width;
    private final int height;
    private final LinkedBlockingQueue<Runnable> queue = new LinkedBlockingQueue<>();
    private final Thread glThread;
    private final Runnable stop = () -> {};
    // The first failure on the GL thread, handed to the UI thread's next
    // waitIdle.
    private volatile Throwable failure;

    // GL thread only.
    private boolean hasSurface = false;
    private double clock = 0;

    public VeltoGLSurfaceView(VeltoRenderer renderer, int width, int height) {
        this.renderer = renderer;
        this.width = width;
        this.height = height;
        glThread = new Thread(this::guardedRun, "GLThread");
        glThread.start();
    }

    private void guardedRun() {
        while (true) {
            Runnable event;
            try {
                event = queue.take();
            } catch (InterruptedException e) {
                return;
            }
            if (event == stop) return;
            try {
                event.run();
            } catch (Throwable t) {
                if (failure == null) failure = t;
            }
        }
    }

    public void queueEvent(Runnable event) {
        queue.add(event);
    }

    // ---- The activity's steps.

    public void onResume() {
        queueEvent(renderer::handleOnResume);
        queueEvent(this::makeSurface);
    }

    public void onPause() {
        queueEvent(renderer::handleOnPause);
        queueEvent(this::loseSurface);
    }

    // Ends the GL thread; the view is not used again.
    public void onDestroy() throws InterruptedException {
        queueEvent(this::loseSurface);
        queueEvent(stop);
        glThread.join();
    }

    public boolean onTouchEvent(int action, float x, float y) {
        switch (action) {
            case ACTION_DOWN:
                queueEvent(() -> renderer.handleActionDown(x, y));
                return true;
            case ACTION_MOVE:
                queueEvent(() -> renderer.handleActionMove(x, y));
                return true;
            case ACTION_UP:
                queueEvent(() -> renderer.handleActionUp(x, y));
                return true;
            case ACTION_CANCEL:
                queueEvent(() -> renderer.handleActionCancel(x, y));
                return true;
            default:
                return false;
        }
    }

    // The back and menu keys go to the game; the system keeps the others.
    public boolean onKeyDown(int keyCode) {
        if (keyCode != KEYCODE_BACK && keyCode != KEYCODE_MENU) return false;
        queueEvent(() -> renderer.handleKeyDown(keyCode));
        return true;
    }

    // ---- The stand-in's own controls.

    // Draws `count` frames, one FRAME_SECONDS apart; none while there is no
    // surface (the activity is away).
    public void requestFrames(int count) {
        for (int i = 0; i < count; ++i) queueEvent(this::drawFrame);
    }

    public void passTime(double seconds) {
        queueEvent(() -> clock += seconds);
    }

    // Returns once everything queued so far has run; rethrows the first
    // failure on the GL thread.
    public void waitIdle() throws Exception {
        CountDownLatch done = new CountDownLatch(1);
        queueEvent(done::countDown);
        if (!done.await(IDLE_TIMEOUT_SECONDS, TimeUnit.SECONDS))
            throw new IllegalStateException("the GL thread did not finish its queue");
        Throwable t = failure;
        if (t != null) {
            failure = null;
            throw new IllegalStateException("the GL thread failed: " + t, t);
        }
    }

    // The last frame's pixels (see HeadlessSurface), null without a
    // surface.
    public byte[] readPixels() throws Exception {
        FutureTask<byte[]> read = new FutureTask<>(() -> hasSurface ? HeadlessSurface.nativeReadPixels() : null);
        queueEvent(read);
        return read.get(IDLE_TIMEOUT_SECONDS, TimeUnit.SECONDS);
    }

    public int getWidth() {
        return width;
    }

    public int getHeight() {
        return height;
    }

    // ---- GL thread.

    private void makeSurface() {
        if (hasSurface) return;
        if (!HeadlessSurface.nativeCreate(width, height))
            throw new IllegalStateException("no GL surface of " + width + "x" + height);
        hasSurface = true;
        renderer.onSurfaceCreated(width, height);
    }

    private void loseSurface() {
        if (!hasSurface) return;
        HeadlessSurface.nativeDestroy();
        hasSurface = false;
    }

    private void drawFrame() {
        if (!hasSurface) return;
        renderer.onDrawFrame(clock);
        HeadlessSurface.nativeFinishFrame();
        clock += FRAME_SECONDS;
    }
}
