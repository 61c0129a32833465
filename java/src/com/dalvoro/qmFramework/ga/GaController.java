package com.dalvoro.qmFramework.ga;

import com.dalvoro.lumora.lib.DesktopConfig;
import com.dalvoro.lumora.lib.DesktopLog;

/**
 * Analytics of the desktop: every view, event and transaction is one line of
 * "platform/analytics.log". The install tracking parameter is the setting
 * "tracking.parameter" (empty by default).
 */
public final class GaController {
    private GaController() {}

    public static void trackView(String name) {
        DesktopLog.append("analytics.log", "view", name);
    }

    public static void trackEvent(String category, String action, String label, int value) {
        DesktopLog.append("analytics.log", "event", category, action, label, Integer.toString(value));
    }

    public static void trackTransaction(String transactionId, String productId, String productName,
            long priceMicros, String category, int quantity) {
        DesktopLog.append("analytics.log", "transaction", transactionId, productId, productName,
                Long.toString(priceMicros), category, Integer.toString(quantity));
    }

    public static String getTrackingParameter() {
        return DesktopConfig.get("tracking.parameter", "");
    }
}
