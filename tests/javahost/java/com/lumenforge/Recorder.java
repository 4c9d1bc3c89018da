package com.lumenforge;

/** Stand-in for a host class of void methods: keeps each call it gets, read back as one string. */
public final class Recorder {
    private static final StringBuilder calls = new StringBuilder();

    private Recorder() {}

    public static void note(String text, boolean flag, float number) {
        calls.append("note(").append(text).append(", ").append(flag).append(", ").append(number).append(");");
    }

    public static void poke() {
        calls.append("poke();");
    }

    public static void fail() {
        throw new IllegalStateException("asked to throw");
    }

    /** Every call so far, and forgets them. */
    public static String takeCalls(String ignored) {
        String all = calls.toString();
        calls.setLength(0);
        return all;
    }
}
