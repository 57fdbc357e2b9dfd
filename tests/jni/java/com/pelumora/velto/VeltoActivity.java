package com.pelumora.velto;

import java.util.ArrayList;
import java.util.List;

// Stand-in for the application's activity: records every call the native
// side makes, and answers as the test sets it.
public class VeltoActivity {
    private static final List<String> calls = new ArrayList<>();

    public static String kakaoAnswer = null;
    public static String storyAnswer = null;
    public static boolean hasActivity = true;
    public static boolean failOpenUrl = false;

    private static final VeltoActivity activity = new VeltoActivity();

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
