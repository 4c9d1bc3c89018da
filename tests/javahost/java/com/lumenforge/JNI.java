package com.lumenforge;

/** Stand-in for the host's bridge class: answers the native library's static calls. */
public final class JNI {
    private JNI() {}

    public static String onNativeMessage(String message) {
        if (message.equals("null please")) {
            return null;
        }
        if (message.equals("throw please")) {
            throw new IllegalStateException("asked to throw");
        }
        return "echo:" + message;
    }
}
