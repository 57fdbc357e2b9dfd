package com.pelumora.velto;

import java.util.ArrayList;
import java.util.List;

// Stand-in for the application's activity: records every call the native
// side makes, and answers as the test sets it. Its lifecycle steps, called
// as the system calls them, load the native library and drive it through
// the GL view and its renderer as the phone's shell does.
public class VeltoActivity {
    private static final List<String> calls = new ArrayList<>();

    public static String kakaoAnswer = null;
    public static String storyAnswer = null;
    public static boolean hasActivity = true;
    public static boolean failOpenUrl = false;

    // The running activity, once one is created.
    private static volatile VeltoActivity activity = new VeltoActivity();

    // The packaged assets' folder and the application's files folder, told
    // to the library before its surface exists.
    private static native void nativeSetFolders(String assetsDir, String filesDir);

    private VeltoGLSurfaceView view;

    // The system creates the activity: the library is loaded (its JNI_OnLoad
    // records the VM and this class's loader), told its folders, and the GL
    // view is made. The surface follows at the first onResume.
    public void onCreate(String assetsDir, String filesDir, int width, int height) {
        System.loadLibrary("velto");
        nativeSetFolders(assetsDir, filesDir);
        activity = this;
        view = new VeltoGLSurfaceView(new VeltoRenderer(), width, height);
    }

    public void onResume() {
        view.onResume();
    }

    public void onPause() {
        view.onPause();
    }

    public void onDestroy() throws InterruptedException {
        view.onDestroy();
    }

    public boolean onTouchEvent(int action, float x, float y) {
        return view.onTouchEvent(action, x, y);
    }

    public boolean onKeyDown(int keyCode) {
        return view.onKeyDown(keyCode);
    }

    public VeltoGLSurfaceView getView() {
        return view;
    }

    private static synchronized void record(String call) {
        calls.add(call);
    }

    // The calls so far, one a line, and forgets them.
    public static synchronized String takeCalls() {
        String joined = String.join("\n", calls);
        calls.clear();
        return joined;
    }

    public static Object getObject() {
        record("getObject");
        return hasActivity ? activity : null;
    }

    public void vibrate() {
        record("vibrate");
    }

    public static void OpenUrl(String url) {
        record("OpenUrl|" + url);
        if (failOpenUrl) throw new IllegalStateException("no browser");
    }

    public static String canOpenKakaoLink() {
        record("canOpenKakaoLink");
        return kakaoAnswer;
    }

    public static String canOpenStoryLink() {
        record("canOpenStoryLink");
        return storyAnswer;
    }

    public static void sendUrlLink(String first, String second, String third) {
        record("sendUrlLink|" + first + "|" + second + "|" + third);
    }

    public static void openStoryLinkWithPost(String first, String second, String third, String fourth) {
        record("openStoryLinkWithPost|" + first + "|" + second + "|" + third + "|" + fourth);
    }
}
