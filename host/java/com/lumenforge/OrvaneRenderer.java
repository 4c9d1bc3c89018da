package com.lumenforge;

/**
 * The native side of the game's renderer: the entries of libslots_orvane.so, as a phone's
 * host calls them on its rendering thread. The JVM test host loads the library by absolute
 * path, named by the system property {@value #LIBRARY_PROPERTY}.
 */
public final class OrvaneRenderer {
    /** System property holding the absolute path of libslots_orvane.so. */
    public static final String LIBRARY_PROPERTY = "slots.library";

    private OrvaneRenderer() {}

    /** Loads the library; its JNI_OnLoad runs, and a JNI version it returns that this VM does not know fails the load. */
    public static void loadLibrary() {
        String path = System.getProperty(LIBRARY_PROPERTY);
        if (path == null || path.isEmpty()) {
            throw new IllegalStateException("no library: run with -D" + LIBRARY_PROPERTY + "=<path of libslots_orvane.so>");
        }
        System.load(path);
    }

    /** The asset folder and the profile file, before nativeInit; false (and an error in the log) when either is unusable. */
    public static native boolean nativeSetPaths(String assetsDir, String profilePath);

    /**
     * Before nativeInit: the game's generator starts from {@code seed}, a launch's logged "seed N"
     * replayed, instead of a seed drawn at the start; false (and an error in the log) once the game runs.
     */
    public static native boolean nativeSetSeed(long seed);

    /** The surface exists: the game starts the first time, later the lost context is restored. */
    public static native void nativeInit(int width, int height);

    /** One frame; its length comes from the wall clock. */
    public static native void nativeRender();

    public static native void nativeOnPause();

    public static native void nativeOnResume();

    /** Touches are in surface pixels, origin top left. */
    public static native void nativeTouchesBegin(int id, float x, float y);

    public static native void nativeTouchesMove(int id, float x, float y);

    public static native void nativeTouchesEnd(int id, float x, float y);

    public static native void nativeKeyBack();
}
