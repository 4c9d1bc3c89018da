package com.lumenforge;

import java.io.IOException;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.Arrays;
import java.util.Comparator;
import java.util.List;
import java.util.Random;
import java.util.concurrent.TimeUnit;
import java.util.regex.Matcher;
import java.util.regex.Pattern;
import java.util.stream.Collectors;
import java.util.stream.Stream;

/**
 * Smoke test of libslots_orvane.so in a real JVM, driving it as a phone's host does.
 *
 * <p>Usage: {@code java -Dslots.library=<path of the library> -cp <classes>
 * com.lumenforge.HostSmokeTest <asset folder> <temp folder>}. Exit status 0 when every check
 * holds, 1 with a message at the first that fails.
 *
 * <p>Each scenario runs in a JVM of its own whose standard error, where the library logs (a
 * phone's logcat), goes to a file: the log is all a host sees of the game, and a new process
 * is the only honest restart. Every wait is for something the host sees (the game screen
 * taking a tap, a spin's end in the log, a message from the game), with a limit, never a
 * fixed time.
 * <ul>
 * <li>play: refused paths, the first start on a fresh profile file, the same paths set again
 *     (an activity recreated) and another profile refused, a spin, pause and resume,
 *     a lost context restored, a second spin, the back key (the exit dialog opens), then a
 *     last pause;</li>
 * <li>restart: a new process on the same profile file must start with the coins, player level
 *     and experience play had at its last pause, and its game screen takes a tap;</li>
 * <li>memory: a start without paths runs on a profile in memory, its game screen takes a
 *     tap, and it warns once;</li>
 * <li>sound: every sound reaches the host's {@link OrvaneAudio}: the volumes and the looping music
 *     at the start, a spin's sound, a winning spin's coin effects, and the music paused and
 *     resumed with the activity;</li>
 * <li>bridge: the JSON bridge both ways: the game's messages arrive in {@link JNI#onNativeMessage}
 *     (the screen's announcement, a purchase asked for through the coin store's buttons), and the
 *     host's credits, questions and junk get their replies, also from a second thread while frames
 *     run, and a few thousand generated malformed messages credit nothing;</li>
 * <li>relaunches ({@link RelaunchChecks}): two launches at once deal different spins, and a purchase
 *     whose process is killed once it is credited is delivered again to a new one and credited once.</li>
 * </ul>
 */
public final class HostSmokeTest {
    static final int WIDTH = 1136;
    static final int HEIGHT = 640;
    // The spin button's centre is design point (1077, 62) from the bottom left; the surface is
    // the design size and touches count from its top left.
    private static final float SPIN_X = 1077f;
    private static final float SPIN_Y = HEIGHT - 62f;
    private static final int FINGER = 0;
    // The top bar's coin "+" at design point (402, 604), and the open coin store's buy button:
    // the store (786 x 460) centred, its button at (393, 39) inside it.
    private static final float BUY_COINS_X = 402f;
    private static final float BUY_COINS_Y = HEIGHT - 604f;
    private static final float BUY_X = (WIDTH - 786f) / 2 + 393f;
    private static final float BUY_Y = HEIGHT - ((HEIGHT - 460f) / 2 + 39f);
    // The seed of the scenarios that tap through spins: its first spins on a fresh profile end
    // without a feature that waits for the player (free spins' start button, the lamps' offer).
    private static final long PLAYED_SEED = 7;
    private static final String NEED_ADS = "{\"msg_type\":\"need_ads\"}";
    static final String SCREEN_ANNOUNCED = "{\"msg_type\":\"enter_main_menu\"}";
    private static final String BUY_ASKED = "{\"msg_type\":\"iap_buy_coins\",\"coins\":2}";
    static final String REFUSED = "{\"ret\":false}";
    private static final int THREAD_CREDITS = 100;
    private static final int MALFORMED_MESSAGES = 3000;
    private static final String CREDIT_LOGGED = "add coins ";
    private static final String GEMS_LOGGED = "add gems ";
    private static final long FRAME_MILLIS = 16;
    private static final String STAKE_TAKEN = "flow exectue spendCoin";
    // The payout logs each paying line; a spin's coins fly and drop with their sound.
    private static final String LINE_PAID = "line , win";
    private static final String WIN_SOUND = "drop_coin.mp3";
    private static final String SPIN_SOUND = "audio/spin2.mp3";
    private static final int WIN_SPINS = 30;
    private static final double EFFECT_SECONDS = 0.5;
    // The flow's last word: the reels are idle again and take the next tap.
    private static final String SPIN_OVER = "flow exectue end";
    // The loading screen and its fade take no tap: the host taps until the game screen does.
    static final double TAP_LIMIT_SECONDS = 10;
    private static final double TAP_RETRY_SECONDS = 0.25;
    private static final double SPIN_LIMIT_SECONDS = 30;
    // How long the game stays in the background, as when a player looks away for a moment.
    private static final long BACKGROUND_MILLIS = 200;
    // Frames that draw what a call just built (the exit dialog, a restored surface).
    private static final int DRAW_FRAMES = 5;
    static final long RUN_LIMIT_SECONDS = 120;
    private static final String REFUSAL = "[error] nativeSetPaths:";
    private static final String NOT_KEPT = "[warning] nativeInit: no profile file was set";
    private static final String MISSING_FILE = "file not found";
    private static final String IN_MEMORY = "(memory)";
    private static final Pattern STARTED = Pattern.compile("nativeInit: the game started on the profile \"(.*)\": "
            + "(-?\\d+) coins, player level (\\d+), (-?\\d+) experience");
    private static final Pattern PAUSED = Pattern.compile("nativeOnPause: the game paused with "
            + "(-?\\d+) coins, player level (\\d+), (-?\\d+) experience");

    /** What the game said it started on. */
    record Profile(String file, long coins, int playerLevel, long experience) {}

    static final class CheckFailed extends RuntimeException {
        private static final long serialVersionUID = 1L;

        CheckFailed(String message) {
            super(message);
        }
    }

    private HostSmokeTest() {}

    public static void main(String[] args) {
        try {
            if (args.length == 4 && args[0].equals("--scenario")) {
                runScenario(args[1], Path.of(args[2]), Path.of(args[3]));
            } else if (args.length == 2) {
                runAll(Path.of(args[0]).toAbsolutePath(), Path.of(args[1]).toAbsolutePath());
                System.out.println("HostSmokeTest: all checks passed");
            } else {
                throw new CheckFailed("usage: HostSmokeTest <asset folder> <temp folder>");
            }
        } catch (CheckFailed failure) {
            System.err.println("HostSmokeTest: FAILED: " + failure.getMessage());
            System.exit(1);
        } catch (Exception | UnsatisfiedLinkError failure) {
            System.err.println("HostSmokeTest: FAILED: " + failure);
            System.exit(1);
        }
        System.exit(0);
    }

    // ---- the parent: one JVM per scenario, then the checks on their logs

    private static void runAll(Path assets, Path tempRoot) throws Exception {
        Files.createDirectories(tempRoot);
        Path run = Files.createTempDirectory(tempRoot, "run-");
        String profile = profileOf(run);

        List<String> play = runJvm("play", assets, run, run);
        long refusals = count(play, REFUSAL);
        long expected = refusedPaths(assets, run).length + 1;
        check(refusals == expected,
                "play: " + expected + " refused nativeSetPaths calls should each log an error, " + refusals + " did");
        checkNoMissingFiles("play", play);
        Profile first = startedOn("play", play);
        check(first.file().equals(profile), "play: the game started on " + first.file() + ", not on " + profile);

        List<String> restart = runJvm("restart", assets, run, run);
        Profile again = startedOn("restart", restart);
        check(again.file().equals(profile), "restart: the game started on " + again.file() + ", not on " + profile);
        // Two paid spins always move the balance, the experience or the player level; the new
        // process starts on exactly what the first one had when it was last paused.
        Profile ended = lastPause("play", play, profile);
        check(!ended.equals(first), "play: two paid spins left " + ended + " as the start had it");
        check(again.equals(ended), "restart: the new process started with " + again + ", the first one ended on " + ended);
        check(count(restart, NOT_KEPT) == 0, "restart: warned that the profile will not persist");

        // Without a search folder the game reads its files from the working folder.
        List<String> memory = runJvm("memory", assets, run, assets);
        check(count(memory, NOT_KEPT) == 1, "memory: a start without nativeSetPaths should warn once that the profile "
                + "will not persist; it warned " + count(memory, NOT_KEPT) + " times");
        check(startedOn("memory", memory).file().equals(IN_MEMORY), "memory: the game did not start on a profile in memory");
        checkNoMissingFiles("memory", memory);

        Path soundRun = Files.createTempDirectory(tempRoot, "sound-");
        checkNoMissingFiles("sound", runJvm("sound", assets, soundRun, soundRun));
        deleteTree(soundRun);

        Path bridgeRun = Files.createTempDirectory(tempRoot, "bridge-");
        checkNoMissingFiles("bridge", runJvm("bridge", assets, bridgeRun, bridgeRun));
        deleteTree(bridgeRun);

        RelaunchChecks.checkAll(assets, tempRoot);

        deleteTree(run);
    }

    /** Runs one scenario in a new JVM in `workingDir` and gives its log; a failed run fails the test. */
    static List<String> runJvm(String scenario, Path assets, Path run, Path workingDir) throws Exception {
        return finishJvm(startJvm(scenario, assets, run, workingDir), scenario, run);
    }

    /** Starts one scenario in a new JVM in `workingDir`, its log going to {@link #logOf}. */
    static Process startJvm(String scenario, Path assets, Path run, Path workingDir) throws IOException {
        Path java = Path.of(System.getProperty("java.home"), "bin", "java");
        String library = System.getProperty(OrvaneRenderer.LIBRARY_PROPERTY, "");
        ProcessBuilder builder = new ProcessBuilder(java.toString(), "-D" + OrvaneRenderer.LIBRARY_PROPERTY + "=" + library,
                "-cp", System.getProperty("java.class.path"), HostSmokeTest.class.getName(), "--scenario", scenario,
                assets.toString(), run.toString());
        builder.directory(workingDir.toFile()).redirectErrorStream(true).redirectOutput(logOf(run, scenario).toFile());
        return builder.start();
    }

    /** Waits for a scenario's JVM to end and gives its log; a failed run fails the test. */
    static List<String> finishJvm(Process process, String scenario, Path run) throws Exception {
        Path log = logOf(run, scenario);
        if (!process.waitFor(RUN_LIMIT_SECONDS, TimeUnit.SECONDS)) {
            process.destroyForcibly();
            throw new CheckFailed(scenario + ": still running after " + RUN_LIMIT_SECONDS + " s; its log is " + log);
        }
        List<String> lines = readLog(log);
        check(process.exitValue() == 0, scenario + ": the JVM ended with status " + process.exitValue() + "; its log ("
                + log + ") ends:\n" + String.join("\n", lines.subList(Math.max(0, lines.size() - 30), lines.size())));
        return lines;
    }

    static Profile startedOn(String scenario, List<String> log) {
        for (String line : log) {
            Matcher started = STARTED.matcher(line);
            if (started.find()) {
                return new Profile(started.group(1), Long.parseLong(started.group(2)), Integer.parseInt(started.group(3)),
                        Long.parseLong(started.group(4)));
            }
        }
        throw new CheckFailed(scenario + ": nativeInit did not log what profile the game started on");
    }

    /** The values the game logged at its last pause, on `file`. */
    static Profile lastPause(String scenario, List<String> log, String file) {
        Profile last = null;
        for (String line : log) {
            Matcher paused = PAUSED.matcher(line);
            if (paused.find()) {
                last = new Profile(file, Long.parseLong(paused.group(1)), Integer.parseInt(paused.group(2)),
                        Long.parseLong(paused.group(3)));
            }
        }
        check(last != null, scenario + ": nativeOnPause did not log what the player had");
        return last;
    }

    private static void checkNoMissingFiles(String scenario, List<String> log) {
        List<String> missing = log.stream().filter(line -> line.contains(MISSING_FILE)).collect(Collectors.toList());
        check(missing.isEmpty(), scenario + ": the game missed package files:\n" + String.join("\n", missing));
    }

    // ---- the scenarios, each in its own JVM

    private static void runScenario(String scenario, Path assets, Path run) throws Exception {
        OrvaneRenderer.loadLibrary();
        switch (scenario) {
            case "play" -> play(assets, run);
            case "restart" -> restart(assets, run);
            case "memory" -> memory(run);
            case "sound" -> sound(assets, run);
            case "bridge" -> bridge(assets, run);
            case RelaunchChecks.DEAL -> RelaunchChecks.deal(assets, run);
            case RelaunchChecks.DEAL_AGAIN -> RelaunchChecks.dealAgain(assets, run);
            case RelaunchChecks.PURCHASE -> RelaunchChecks.purchase(assets, run);
            case RelaunchChecks.PURCHASE_AGAIN -> RelaunchChecks.purchaseAgain(assets, run);
            default -> throw new CheckFailed("no scenario " + scenario);
        }
    }

    /** Paths nativeSetPaths must refuse, as {asset folder, profile} pairs. */
    private static String[][] refusedPaths(Path assets, Path run) {
        String assetDir = assets.toString();
        String profile = profileOf(run);
        return new String[][] {
            {null, profile},
            {"", profile},
            {run.resolve("no-assets").toString(), profile},
            {assetDir, null},
            {assetDir, ""},
            {assetDir, run.resolve("no-folder").resolve("profile.db").toString()},
            {assetDir, folderProfileOf(run).toString()},
        };
    }

    private static void play(Path assets, Path run) throws Exception {
        Path folder = Files.createDirectories(folderProfileOf(run));
        for (String[] paths : refusedPaths(assets, run)) {
            check(!OrvaneRenderer.nativeSetPaths(paths[0], paths[1]), "nativeSetPaths accepted " + Arrays.toString(paths));
        }
        check(Files.isDirectory(folder) && isEmpty(folder), "a folder given as the profile was changed");
        setPaths(assets, run);
        OrvaneRenderer.nativeInit(WIDTH, HEIGHT);
        // An activity recreated in this process sets the paths the game runs on again; it
        // cannot swap the profile under the running game.
        check(OrvaneRenderer.nativeSetPaths(assets.toString(), profileOf(run)),
                "nativeSetPaths refused the paths the running game uses");
        check(!OrvaneRenderer.nativeSetPaths(assets.toString(), run.resolve("other.db").toString()),
                "nativeSetPaths accepted another profile while the game runs");

        Path log = logOf(run, "play");
        spin(log); // once the loading screen and its fade are over, the game screen of level 2
        OrvaneRenderer.nativeOnPause();
        Thread.sleep(BACKGROUND_MILLIS);
        OrvaneRenderer.nativeOnResume();
        OrvaneRenderer.nativeInit(WIDTH, HEIGHT); // the context was lost meanwhile
        spin(log); // the game went on
        OrvaneRenderer.nativeKeyBack(); // the exit dialog opens and waits for the player
        renderFrames(DRAW_FRAMES);
        OrvaneRenderer.nativeOnPause(); // the player leaves; the process may be ended now
    }

    private static void restart(Path assets, Path run) throws Exception {
        setPaths(assets, run);
        OrvaneRenderer.nativeInit(WIDTH, HEIGHT);
        startSpin(logOf(run, "restart"));
    }

    private static void memory(Path run) throws Exception {
        OrvaneRenderer.nativeInit(WIDTH, HEIGHT);
        startSpin(logOf(run, "memory"));
        OrvaneRenderer.nativeInit(WIDTH, HEIGHT); // a restored context does not warn again
        renderFrames(DRAW_FRAMES);
    }

    private static void sound(Path assets, Path run) throws Exception {
        setPaths(assets, run);
        OrvaneRenderer.nativeInit(WIDTH, HEIGHT);
        Path log = logOf(run, "sound");
        spin(log);
        List<String> start = OrvaneAudio.calls();
        check(start.stream().anyMatch(call -> call.startsWith("setBackgroundMusicVolume("))
                && start.stream().anyMatch(call -> call.startsWith("setEffectsVolume(")),
                "the volumes did not reach the host: " + start);
        String music = "playBackgroundMusic(" + assets;
        check(start.stream().anyMatch(call -> call.startsWith(music) && call.endsWith(".mp3, true)")),
                "no looping music from the asset folder reached the host: " + start);
        check(start.stream().anyMatch(call -> call.equals("playEffect(" + assets.resolve(SPIN_SOUND) + ", false)")),
                "the spin's sound did not reach the host: " + start);

        // Spins until one pays a line (the payout's log line); its coins are heard.
        boolean won = false;
        for (int spins = 0; spins < WIN_SPINS && !won; spins++) {
            long lines = count(readLog(log), LINE_PAID);
            int heard = OrvaneAudio.calls().size();
            spin(log);
            render(EFFECT_SECONDS); // queued effects start one a frame
            won = count(readLog(log), LINE_PAID) > lines;
            List<String> during = OrvaneAudio.calls().subList(heard, OrvaneAudio.calls().size());
            boolean coins = during.stream().anyMatch(call -> call.contains(WIN_SOUND));
            check(coins == won, (won ? "a winning spin played no " : "a losing spin played ") + WIN_SOUND + ": " + during);
        }
        check(won, "no spin of " + WIN_SPINS + " paid a line");

        int heard = OrvaneAudio.calls().size();
        OrvaneRenderer.nativeOnPause();
        OrvaneRenderer.nativeOnResume();
        renderFrames(DRAW_FRAMES);
        List<String> lifecycle = OrvaneAudio.calls().subList(heard, OrvaneAudio.calls().size());
        check(lifecycle.indexOf("pauseBackgroundMusic()") == 0 && lifecycle.indexOf("resumeBackgroundMusic()") == 1,
                "pause and resume did not pause and resume the music: " + lifecycle);
    }

    private static void bridge(Path assets, Path run) throws Exception {
        setPaths(assets, run);
        expectReply(NEED_ADS, REFUSED); // the game has not started: nothing is handled
        OrvaneRenderer.nativeInit(WIDTH, HEIGHT);
        renderUntil(() -> JNI.received().contains(SCREEN_ANNOUNCED), TAP_LIMIT_SECONDS,
                "the game screen did not announce itself to the host: " + JNI.received());

        expectReply(NEED_ADS, "{\"ret\":false,\"need_show\":0}");
        expectReply("{\"msg_type\":\"add_coins\",\"coins\":5000}", REFUSED);
        expectReply(NEED_ADS, "{\"ret\":false,\"need_show\":-1}");
        expectReply("{\"msg_type\":\"add_gems\",\"gems\":7}", REFUSED);
        String decided = JNI.callNativeMessage("{\"msg_type\":\"need_tj\"}");
        check(decided.equals("{\"ret\":false,\"need\":true}") || decided.equals("{\"ret\":false,\"need\":false}"),
                "need_tj replied " + decided);
        expectReply("{\"msg_type\":\"need_tj\"}", decided);
        for (String junk : new String[] {"not json", "", "[1,2]", "{\"msg_type\":\"add_coins\",\"coins\":-5}",
                 "{\"msg_type\":\"add_coins\",\"coins\":1.5}", "{\"msg_type\":\"nothing_here\"}",
                 "{\"msg_type\":\"add_gems\",\"gems\":99999999999}"}) {
            expectReply(junk, REFUSED);
        }
        check(JNI.callNativeMessage(null) == null, "a null message got a reply");
        malformedTraffic(logOf(run, "bridge"));

        // A host thread of its own credits while the renderer thread draws frames.
        Thread host = new Thread(() -> {
            for (int i = 0; i < THREAD_CREDITS; i++) {
                JNI.callNativeMessage("{\"msg_type\":\"add_coins\",\"coins\":1}");
            }
        });
        host.start();
        while (host.isAlive()) {
            render(0.05);
        }
        host.join();
        Path log = logOf(run, "bridge");
        long credited = readLog(log).stream().filter(line -> line.endsWith("add coins 1")).count();
        check(credited == THREAD_CREDITS, THREAD_CREDITS + " credits from a second thread, " + credited + " logged");

        // The top bar's coin "+" opens the store, whose buy button asks the host for row 2. Both
        // are tapped in turn until the host is asked: the store pops in over several frames, and
        // once it is open its shield takes the taps on the "+".
        long deadline = System.nanoTime() + (long) (TAP_LIMIT_SECONDS * 1e9);
        while (!JNI.received().contains(BUY_ASKED)) {
            check(System.nanoTime() < deadline, "the coin store's buy button did not reach the host: " + JNI.received());
            tap(BUY_COINS_X, BUY_COINS_Y);
            render(TAP_RETRY_SECONDS);
            tap(BUY_X, BUY_Y);
            render(TAP_RETRY_SECONDS);
        }
    }

    /**
     * Generated messages no host should send, through the real VM's strings (any UTF-16, lone
     * surrogates included): random characters, JSON of the wrong shape, numbers past every
     * limit, deep nesting, long strings. Each is refused with a reply led by "ret": false, and
     * none credits coins or gems (the log has no credit line more than before).
     */
    private static void malformedTraffic(Path log) throws IOException {
        long creditsBefore = creditLines(log);
        Random random = new Random(25);
        String[] shapes = {"null", "0", "-1e308", "\"add_coins\"", "[]", "{}", "{\"msg_type\":null}",
            "{\"msg_type\":[\"add_coins\"],\"coins\":5}", "{\"msg_type\":\"add_coins\",\"coins\":\"5\"}",
            "{\"msg_type\":\"add_coins\",\"coins\":2147483648}", "{\"msg_type\":\"add_gems\",\"gems\":1e999}",
            "{\"msg_type\":\"add_gems\",\"gems\":-0}", "{\"msg_type\":\"add_coins\",\"coins\":0.5}"};
        for (int i = 0; i < MALFORMED_MESSAGES; i++) {
            String message;
            switch (random.nextInt(4)) {
                case 0: {
                    char[] chars = new char[random.nextInt(200)];
                    for (int c = 0; c < chars.length; c++) chars[c] = (char) random.nextInt(0x10000);
                    message = new String(chars);
                    break;
                }
                case 1:
                    message = shapes[random.nextInt(shapes.length)];
                    break;
                case 2: {
                    int depth = 1 + random.nextInt(20000);
                    message = "[".repeat(depth) + "]".repeat(depth);
                    break;
                }
                default:
                    message = "{\"msg_type\":\"" + "x".repeat(1000 + random.nextInt(10000)) + "\",\"coins\":5}";
                    break;
            }
            String got = JNI.callNativeMessage(message);
            check(got != null && got.startsWith("{\"ret\":false"), "malformed message " + i + " got " + got);
        }
        check(creditLines(log) == creditsBefore, "a malformed message credited coins or gems");
    }

    private static long creditLines(Path log) throws IOException {
        List<String> lines = readLog(log);
        return count(lines, CREDIT_LOGGED) + count(lines, GEMS_LOGGED);
    }

    static void expectReply(String message, String reply) {
        String got = JNI.callNativeMessage(message);
        check(reply.equals(got), "the message " + message + " was answered " + got + ", not " + reply);
    }

    private static void tap(float x, float y) {
        OrvaneRenderer.nativeTouchesBegin(FINGER, x, y);
        OrvaneRenderer.nativeTouchesEnd(FINGER, x, y);
    }

    /** The paths, and the seed that makes every launch play the spins these scenarios were written for. */
    static void setPaths(Path assets, Path run) {
        setPathsOnly(assets, run);
        check(OrvaneRenderer.nativeSetSeed(PLAYED_SEED), "nativeSetSeed refused a seed before the start");
    }

    /** The paths alone: the launch draws its own seed, as a phone's does. */
    static void setPathsOnly(Path assets, Path run) {
        check(OrvaneRenderer.nativeSetPaths(assets.toString(), profileOf(run)),
                "nativeSetPaths refused the asset folder " + assets + " and the profile " + profileOf(run));
    }

    /** Starts a spin and renders until it is over. */
    private static void spin(Path log) throws Exception {
        long over = count(readLog(log), SPIN_OVER);
        startSpin(log);
        renderUntil(() -> count(readLog(log), SPIN_OVER) > over, SPIN_LIMIT_SECONDS,
                "the spin was not over after " + SPIN_LIMIT_SECONDS + " s");
    }

    /** Taps the spin button until a spin starts: the game screen is up and takes touches. */
    static void startSpin(Path log) throws Exception {
        long stakes = count(readLog(log), STAKE_TAKEN);
        long deadline = System.nanoTime() + (long) (TAP_LIMIT_SECONDS * 1e9);
        while (count(readLog(log), STAKE_TAKEN) <= stakes) {
            check(System.nanoTime() < deadline, "taps on the spin button at surface pixel (" + SPIN_X + ", " + SPIN_Y
                    + ") started no spin in " + TAP_LIMIT_SECONDS + " s");
            tap(SPIN_X, SPIN_Y);
            render(TAP_RETRY_SECONDS);
        }
    }

    /** Something the host watches for: a line in the log, a message from the game. */
    @FunctionalInterface
    interface Condition {
        boolean holds() throws Exception;
    }

    /** Renders until `done` holds; fails with `failure` after `limitSeconds`. */
    static void renderUntil(Condition done, double limitSeconds, String failure) throws Exception {
        long deadline = System.nanoTime() + (long) (limitSeconds * 1e9);
        while (!done.holds()) {
            check(System.nanoTime() < deadline, failure);
            render(0.1);
        }
    }

    /** `n` frames at about 60 a second. */
    private static void renderFrames(int n) throws InterruptedException {
        for (int i = 0; i < n; ++i) {
            OrvaneRenderer.nativeRender();
            Thread.sleep(FRAME_MILLIS);
        }
    }

    /** Frames for `seconds` of wall time, about 60 a second: the library times frames by the clock. */
    static void render(double seconds) throws InterruptedException {
        long end = System.nanoTime() + (long) (seconds * 1e9);
        while (System.nanoTime() < end) {
            OrvaneRenderer.nativeRender();
            Thread.sleep(FRAME_MILLIS);
        }
    }

    // ---- small helpers

    static String profileOf(Path run) {
        return run.resolve("profile.db").toString();
    }

    private static Path folderProfileOf(Path run) {
        return run.resolve("profile-folder");
    }

    static Path logOf(Path run, String scenario) {
        return run.resolve(scenario + ".log");
    }

    static List<String> readLog(Path log) throws IOException {
        return Arrays.asList(new String(Files.readAllBytes(log), StandardCharsets.UTF_8).split("\n"));
    }

    static long count(List<String> log, String text) {
        return log.stream().filter(line -> line.contains(text)).count();
    }

    private static boolean isEmpty(Path folder) throws IOException {
        try (Stream<Path> entries = Files.list(folder)) {
            return entries.findAny().isEmpty();
        }
    }

    static void deleteTree(Path root) throws IOException {
        try (Stream<Path> paths = Files.walk(root)) {
            for (Path path : paths.sorted(Comparator.reverseOrder()).collect(Collectors.toList())) {
                Files.delete(path);
            }
        }
    }

    static void check(boolean holds, String failure) {
        if (!holds) throw new CheckFailed(failure);
    }
}
