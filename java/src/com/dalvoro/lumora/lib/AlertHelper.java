package com.dalvoro.lumora.lib;

import com.dalvoro.qmFramework.iab.Java2CppJni;

/**
 * The game's two-button alert. The alert is recorded in "platform/alerts.log" and answered
 * by the desktop alert policy: 1 for the positive button, 0 for the negative one, through
 * the billing bridge's native onAlertFinished.
 */
public final class AlertHelper {
    private AlertHelper() {}

    public static void showAlert(String title, String message, String positiveText, String negativeText) {
        DesktopLog.append("alerts.log", "showAlert", title, message, positiveText, negativeText);
        final String answer = AlertPolicy.answer();
        if (answer.equals("none")) return;
        final boolean hasPositive = positiveText != null && !positiveText.isEmpty();
        // An alert without a positive button can only be closed.
        final int result = answer.equals("positive") && hasPositive ? AlertPolicy.POSITIVE : AlertPolicy.NEGATIVE;
        AlertPolicy.deliver(() -> {
            DesktopLog.append("alerts.log", "answered", title, Integer.toString(result));
            try {
                Java2CppJni.onAlertFinished(result);
            } catch (UnsatisfiedLinkError e) {
                DesktopLog.append("alerts.log", "undelivered", title, e.getMessage());
            }
        });
    }
}
