package com.lumenforge;

import java.util.ArrayList;
import java.util.List;

/**
 * The host's side of the game's JSON bridge, as the JVM test host plays it. The library calls
 * {@link #onNativeMessage} with each message it sends (purchases, ads, store pages, installed-app
 * queries); the host calls {@link #callNativeMessage} with its own (credits and questions) and
 * reads the reply. Every message the library sent is kept for the checks.
 */
public final class JNI {
    private static final List<String> received = new ArrayList<>();

    private JNI() {}

    /** A message from the library; answers "has_installed" (no sibling app here), null otherwise. */
    public static String onNativeMessage(String message) {
        synchronized (received) {
            received.add(message);
        }
        if (message.contains("\"msg_type\":\"has_installed\"")) {
            return "{\"has\":false}";
        }
        return null;
    }

    /** Hands the library one JSON message; its JSON reply, or null for a null message. */
    public static native String callNativeMessage(String message);

    /** What the library sent so far, oldest first. */
    public static List<String> received() {
        synchronized (received) {
            return new ArrayList<>(received);
        }
    }
}
