package com.furrowdale.game;

import android.os.Bundle;
import org.libsdl.app.SDLActivity;

/** The game's one activity: SDL's activity with the device actions installed before the game runs. */
public class GameActivity extends SDLActivity {
    @Override
    protected void onCreate(Bundle savedInstanceState) {
        DeviceBridge.install(new ActivityDeviceActions(this));
        super.onCreate(savedInstanceState);
    }

    @Override
    protected void onDestroy() {
        DeviceBridge.install(null);
        super.onDestroy();
    }

    @Override
    protected String[] getLibraries() {
        return new String[] {"SDL2", "furrow", "main"};
    }
}
