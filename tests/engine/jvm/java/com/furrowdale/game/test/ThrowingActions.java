package com.furrowdale.game.test;

import com.furrowdale.game.DeviceActions;
import com.furrowdale.game.DeviceBridge;

/** Stands in for an activity that has gone: every action throws. */
public final class ThrowingActions implements DeviceActions {
    public static void install() {
        DeviceBridge.install(new ThrowingActions());
    }

    private static RuntimeException gone() {
        return new IllegalStateException("the activity is gone");
    }

    @Override
    public void toast(String text) {
        throw gone();
    }

    @Override
    public void share(String subject, String body) {
        throw gone();
    }

    @Override
    public boolean openPage(String address) {
        throw gone();
    }

    @Override
    public void keepScreenOn(boolean on) {
        throw gone();
    }

    @Override
    public void quit() {
        throw gone();
    }
}
