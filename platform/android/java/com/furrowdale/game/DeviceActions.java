package com.furrowdale.game;

/** What the device does for the game. The activity provides the real one; tests provide their own. */
public interface DeviceActions {
    /** Shows the text as a toast for the long duration. */
    void toast(String text);

    /** Offers a plain-text message to the share sheet. */
    void share(String subject, String body);

    /** Opens the page in the browser; false when nothing could take it. */
    boolean openPage(String address);

    void keepScreenOn(boolean on);

    void quit();
}
