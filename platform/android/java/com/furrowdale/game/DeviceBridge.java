package com.furrowdale.game;

/**
 * The static methods the native game calls for the device (see engine/device/jni). The activity
 * installs its actions before the game starts; a call that comes before that, or after the
 * activity has gone, throws, and the native side logs it and goes on.
 */
public final class DeviceBridge {
    private static volatile DeviceActions actions;

    private DeviceBridge() {}

    public static void install(DeviceActions deviceActions) {
        actions = deviceActions;
    }

    public static void toast(String text) {
        installed().toast(text);
    }

    public static void share(String subject, String body) {
        installed().share(subject, body);
    }

    public static boolean openPage(String address) {
        return installed().openPage(address);
    }

    public static void keepScreenOn(boolean on) {
        installed().keepScreenOn(on);
    }

    public static void quit() {
        installed().quit();
    }

    private static DeviceActions installed() {
        DeviceActions current = actions;
        if (current == null) {
            throw new IllegalStateException("no device actions installed");
        }
        return current;
    }
}
