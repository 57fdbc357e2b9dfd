package com.pelumora.velto;

// An activity class without any of the methods the native side calls, and
// whose availability queries throw.
public class BareActivity {
    public static String canOpenKakaoLink(int unused) {
        return "true";
    }

    public static String canOpenStoryLink() {
        throw new IllegalStateException("story check failed");
    }
}
