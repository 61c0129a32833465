package com.dalvoro.lumora.lib;

import java.util.concurrent.ExecutorService;
import java.util.concurrent.Executors;

/**
 * How alerts are answered on the desktop, where nobody may be there to tap: the setting
 * "alert.answer" is "positive", "negative" (the default) or "none" (never answered); for the
 * three-button alert views, "alert.button" may name the button index outright. Answers are
 * delivered one at a time on the thread "lumora-alerts", as a phone delivers them on its UI
 * thread, never inside the call that showed the alert.
 */
public final class AlertPolicy {
    private AlertPolicy() {}

    public static final int POSITIVE = 1;
    public static final int NEGATIVE = 0;

    private static final ExecutorService ANSWERS = Executors.newSingleThreadExecutor(r -> {
        Thread t = new Thread(r, "lumora-alerts");
        t.setDaemon(true);
        return t;
    });

    /** The answer setting: "positive", "negative" or "none". */
    public static String answer() {
        String value = DesktopConfig.get("alert.answer", "negative");
        return value.equals("positive") || value.equals("none") ? value : "negative";
    }

    /** The button index that answers an alert view with the given buttons, or -1 for none. */
    public static int buttonIndex(String... buttons) {
        String forced = DesktopConfig.get("alert.button", null);
        if (forced != null && !forced.isEmpty()) {
            try {
                return Integer.parseInt(forced.trim());
            } catch (NumberFormatException e) {
                // fall back to the answer setting
            }
        }
        switch (answer()) {
            case "none":
                return -1;
            case "positive":
                return 0;
            default: {
                int last = 0;
                for (int i = 0; i < buttons.length; i++) {
                    if (buttons[i] != null && !buttons[i].isEmpty()) last = i;
                }
                return last;
            }
        }
    }

    public static void deliver(Runnable answer) {
        ANSWERS.execute(answer);
    }
}
