package com.furrowdale.game.test;

import com.furrowdale.game.DeviceActions;
import com.furrowdale.game.DeviceBridge;
import java.util.ArrayList;
import java.util.List;

/** Stands in for the activity: remembers what the toast, share sheet and browser were given. */
public final class RecordingActions implements DeviceActions {
    private static final List<String> calls = new ArrayList<>();
    private static String lastCodePoints = "";
    private static String lastThread = "";
    private static boolean browserTakesPages = true;

    public static void install(boolean browser) {
        synchronized (calls) {
            calls.clear();
            browserTakesPages = browser;
        }
        DeviceBridge.install(new RecordingActions());
    }

    /** Every call since the last time, one a line. */
    public static String takeCalls() {
        synchronized (calls) {
            String all = String.join("\n", calls);
            calls.clear();
            return all;
        }
    }

    /** The code points of the last text received, in hex, as Java sees them. */
    public static String lastCodePoints() {
        synchronized (calls) {
            return lastCodePoints;
        }
    }

    public static String lastThread() {
        synchronized (calls) {
            return lastThread;
        }
    }

    public static int liveThreadsNamed(String name) {
        int n = 0;
        for (Thread t : Thread.getAllStackTraces().keySet()) {
            if (t.getName().equals(name)) {
                ++n;
            }
        }
        return n;
    }

    private static void record(String call, String text) {
        StringBuilder points = new StringBuilder();
        text.codePoints().forEach(c -> points.append(points.length() == 0 ? "" : " ").append(Integer.toHexString(c)));
        synchronized (calls) {
            calls.add(call);
            lastCodePoints = points.toString();
            lastThread = Thread.currentThread().getName();
        }
    }

    @Override
    public void toast(String text) {
        record("toast " + text, text);
    }

    @Override
    public void share(String subject, String body) {
        record("share " + subject + " | " + body, body);
    }

    @Override
    public boolean openPage(String address) {
        record("open " + address, address);
        return browserTakesPages;
    }

    @Override
    public void keepScreenOn(boolean on) {
        record("keepScreenOn " + on, "");
    }

    @Override
    public void quit() {
        record("quit", "");
    }
}
