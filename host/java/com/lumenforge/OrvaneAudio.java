package com.lumenforge;

import java.util.ArrayList;
import java.util.List;

/**
 * The host's sound player, which the library calls for every sound (static methods, on the
 * renderer's thread): one looping music player with pause and resume, effects on a sound pool,
 * and the two volumes. Paths are full paths of files in the asset folder given to
 * {@link OrvaneRenderer#nativeSetPaths}. A phone's host plays them with its platform's players;
 * the JVM test host keeps every call, as "method(argument, ...)", for the checks.
 */
public final class OrvaneAudio {
    private static final List<String> calls = new ArrayList<>();

    private OrvaneAudio() {}

    public static void playBackgroundMusic(String path, boolean loop) {
        record("playBackgroundMusic(" + path + ", " + loop + ")");
    }

    public static void pauseBackgroundMusic() {
        record("pauseBackgroundMusic()");
    }

    public static void resumeBackgroundMusic() {
        record("resumeBackgroundMusic()");
    }

    public static void stopBackgroundMusic() {
        record("stopBackgroundMusic()");
    }

    /** Volume in 0 to 1. */
    public static void setBackgroundMusicVolume(float volume) {
        record("setBackgroundMusicVolume(" + volume + ")");
    }

    public static void playEffect(String path, boolean loop) {
        record("playEffect(" + path + ", " + loop + ")");
    }

    /** Volume in 0 to 1, for every effect. */
    public static void setEffectsVolume(float volume) {
        record("setEffectsVolume(" + volume + ")");
    }

    /** Every call so far, oldest first. */
    public static List<String> calls() {
        synchronized (calls) {
            return new ArrayList<>(calls);
        }
    }

    private static void record(String call) {
        synchronized (calls) {
            calls.add(call);
        }
    }
}
