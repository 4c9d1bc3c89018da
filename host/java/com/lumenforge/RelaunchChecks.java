package com.lumenforge;

import static com.lumenforge.HostSmokeTest.check;
import static com.lumenforge.HostSmokeTest.count;
import static com.lumenforge.HostSmokeTest.logOf;
import static com.lumenforge.HostSmokeTest.readLog;

import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.List;
import java.util.concurrent.TimeUnit;
import java.util.regex.Matcher;
import java.util.regex.Pattern;

/**
 * What a host sees across launches of the library, each launch a JVM of its own (the scenarios
 * of {@link HostSmokeTest}):
 * <ul>
 * <li>deal: two launches at once, within the same second of the clock, log different seeds
 *     and deal different first grids; a launch given the first one's seed (nativeSetSeed) deals
 *     its grid again;</li>
 * <li>purchase, purchase-again: the host hands the game a purchase with its id and is killed once
 *     the game has credited it, before it could acknowledge the purchase to its store; the
 *     store delivers the purchase again, twice, to a new process, and the player has it once.</li>
 * </ul>
 */
final class RelaunchChecks {
    static final String DEAL = "deal";
    static final String DEAL_AGAIN = "deal-again";
    static final String PURCHASE = "purchase";
    static final String PURCHASE_AGAIN = "purchase-again";

    private static final String PURCHASE_ID = "GPA.3374-5519-0921-44610";
    private static final long PURCHASE_COINS = 5000;
    private static final String DELIVERY = "{\"msg_type\":\"add_coins\",\"coins\":" + PURCHASE_COINS
            + ",\"purchase_id\":\"" + PURCHASE_ID + "\"}";
    private static final String CREDITED = "purchase " + PURCHASE_ID + " credited";
    private static final String NOT_AGAIN = "purchase " + PURCHASE_ID + " was credited before: not again";
    private static final Pattern DRAWN_SEED = Pattern.compile("seed (\\d+) \\(drawn at start");
    // A row of the grid a spin dealt, as the slot logic logs it.
    private static final Pattern GRID_ROW = Pattern.compile("\\d\\d(,\\d\\d){4}$");
    private static final long POLL_MILLIS = 5;
    // Where the parent leaves the seed a replayed launch is given.
    private static final String SEED_FILE = "seed";

    private RelaunchChecks() {}

    // ---- the parent

    static void checkAll(Path assets, Path tempRoot) throws Exception {
        checkLaunchesDealApart(assets, tempRoot);
        checkPurchaseCreditedOnce(assets, tempRoot);
    }

    private static void checkLaunchesDealApart(Path assets, Path tempRoot) throws Exception {
        Path first = Files.createTempDirectory(tempRoot, "deal-");
        Path second = Files.createTempDirectory(tempRoot, "deal-");
        Process one = HostSmokeTest.startJvm(DEAL, assets, first, first);
        Process other = HostSmokeTest.startJvm(DEAL, assets, second, second);
        List<String> firstLog = HostSmokeTest.finishJvm(one, DEAL, first);
        List<String> secondLog = HostSmokeTest.finishJvm(other, DEAL, second);
        long seed = drawnSeed(firstLog);
        check(seed != drawnSeed(secondLog), "deal: two launches both logged the seed " + seed);
        List<String> grid = firstGrid(firstLog);
        check(!grid.equals(firstGrid(secondLog)), "deal: two launches dealt the same first grid " + grid);

        Path replay = Files.createTempDirectory(tempRoot, "deal-");
        Files.writeString(replay.resolve(SEED_FILE), Long.toString(seed));
        List<String> replayLog = HostSmokeTest.runJvm(DEAL_AGAIN, assets, replay, replay);
        check(count(replayLog, "seed " + seed + " (given)") == 1, "deal-again: the launch did not log the seed it was given");
        check(grid.equals(firstGrid(replayLog)), "deal-again: the seed " + seed + " dealt " + firstGrid(replayLog)
                + ", its first launch " + grid);
        for (Path run : List.of(first, second, replay)) HostSmokeTest.deleteTree(run);
    }

    private static void checkPurchaseCreditedOnce(Path assets, Path tempRoot) throws Exception {
        Path run = Files.createTempDirectory(tempRoot, "purchase-");
        Path log = logOf(run, PURCHASE);
        Process host = HostSmokeTest.startJvm(PURCHASE, assets, run, run);
        long deadline = System.nanoTime() + TimeUnit.SECONDS.toNanos(HostSmokeTest.RUN_LIMIT_SECONDS);
        while (count(readLog(log), CREDITED) == 0) {
            check(host.isAlive(), "purchase: the host ended before the credit; its log is " + log);
            check(System.nanoTime() < deadline, "purchase: no credit was logged; its log is " + log);
            Thread.sleep(POLL_MILLIS);
        }
        host.destroyForcibly(); // SIGKILL: nothing of the host or the game runs on
        check(host.waitFor(HostSmokeTest.RUN_LIMIT_SECONDS, TimeUnit.SECONDS) && host.exitValue() != 0,
                "purchase: the host was not killed");
        HostSmokeTest.Profile before = HostSmokeTest.startedOn(PURCHASE, readLog(log));

        List<String> again = HostSmokeTest.runJvm(PURCHASE_AGAIN, assets, run, run);
        HostSmokeTest.Profile started = HostSmokeTest.startedOn(PURCHASE_AGAIN, again);
        check(started.coins() == before.coins() + PURCHASE_COINS, "purchase-again: started with " + started.coins()
                + " coins; the killed process started with " + before.coins() + " and was credited " + PURCHASE_COINS);
        HostSmokeTest.Profile ended = HostSmokeTest.lastPause(PURCHASE_AGAIN, again, started.file());
        check(ended.coins() == started.coins(), "purchase-again: the purchase delivered again moved the coins from "
                + started.coins() + " to " + ended.coins());
        check(count(again, NOT_AGAIN) == 2, "purchase-again: the two deliveries were not both answered as credited before");
        HostSmokeTest.deleteTree(run);
    }

    private static long drawnSeed(List<String> log) {
        for (String line : log) {
            Matcher seed = DRAWN_SEED.matcher(line);
            if (seed.find()) return Long.parseLong(seed.group(1));
        }
        throw new HostSmokeTest.CheckFailed("deal: the launch logged no seed drawn at start");
    }

    /** The rows of the first grid the log shows. */
    private static List<String> firstGrid(List<String> log) {
        List<String> rows = new ArrayList<>();
        for (String line : log) {
            Matcher row = GRID_ROW.matcher(line);
            if (row.find()) {
                rows.add(row.group());
            } else if (!rows.isEmpty()) {
                break;
            }
        }
        check(!rows.isEmpty(), "deal: the launch logged no grid");
        return rows;
    }

    // ---- the scenarios, each in its own JVM

    /** A phone's launch: the game starts and deals its first grid. */
    static void deal(Path assets, Path run) throws Exception {
        HostSmokeTest.setPathsOnly(assets, run);
        startOnGameScreen();
        check(!OrvaneRenderer.nativeSetSeed(1), "nativeSetSeed accepted while the game runs");
        dealFirstGrid(logOf(run, DEAL));
    }

    /** A launch given the seed another one logged. */
    static void dealAgain(Path assets, Path run) throws Exception {
        HostSmokeTest.setPathsOnly(assets, run);
        check(OrvaneRenderer.nativeSetSeed(Long.parseLong(Files.readString(run.resolve(SEED_FILE)))),
                "nativeSetSeed refused a seed before the start");
        startOnGameScreen();
        dealFirstGrid(logOf(run, DEAL_AGAIN));
    }

    /**
     * Starts a spin and renders until its grid is in the log. The spin may go on into a feature
     * that waits for the player (the seed is drawn): the scenario ends before it matters.
     */
    private static void dealFirstGrid(Path log) throws Exception {
        HostSmokeTest.startSpin(log);
        HostSmokeTest.renderUntil(() -> readLog(log).stream().anyMatch(line -> GRID_ROW.matcher(line).find()),
                HostSmokeTest.TAP_LIMIT_SECONDS, "the spin dealt no grid");
    }

    /** The store hands over a purchase; the host would acknowledge it after the reply, and is killed first. */
    static void purchase(Path assets, Path run) throws Exception {
        HostSmokeTest.setPaths(assets, run);
        startOnGameScreen();
        HostSmokeTest.expectReply(DELIVERY, HostSmokeTest.REFUSED);
        HostSmokeTest.render(HostSmokeTest.RUN_LIMIT_SECONDS);
        throw new HostSmokeTest.CheckFailed("purchase: the host was not killed after the credit");
    }

    /** The store delivers the unacknowledged purchase again, twice; the host then goes to the background. */
    static void purchaseAgain(Path assets, Path run) throws Exception {
        HostSmokeTest.setPaths(assets, run);
        startOnGameScreen();
        HostSmokeTest.expectReply(DELIVERY, HostSmokeTest.REFUSED);
        HostSmokeTest.expectReply(DELIVERY, HostSmokeTest.REFUSED);
        OrvaneRenderer.nativeOnPause();
    }

    private static void startOnGameScreen() throws Exception {
        OrvaneRenderer.nativeInit(HostSmokeTest.WIDTH, HostSmokeTest.HEIGHT);
        HostSmokeTest.renderUntil(() -> JNI.received().contains(HostSmokeTest.SCREEN_ANNOUNCED),
                HostSmokeTest.TAP_LIMIT_SECONDS, "the game screen did not announce itself to the host");
    }
}
