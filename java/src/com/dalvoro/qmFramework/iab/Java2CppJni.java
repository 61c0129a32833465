package com.dalvoro.qmFramework.iab;

/**
 * Natives of the game called by the Java half: the billing service's answers (each wakes the
 * native job that waits for it), the alert answer, the referral address and a liveness probe.
 */
public final class Java2CppJni {
    private Java2CppJni() {}

    /** Prices: the product ids and, per product, its detail as a JSON object text. */
    public static native void onListProductFinished(int resultCode, String[] productIds, String[] productDetails);

    /** A purchase ended: its signed purchase data on success (code 1). */
    public static native void onPurchaseFinished(int resultCode, String purchaseData, String signature);

    /** The purchases that were paid and not consumed yet. */
    public static native void onListPurchasedFinished(int resultCode, String[] purchaseData, String[] signatures);

    /** A consumption ended (code 1: consumed). */
    public static native void onConsumeFinished(int resultCode, String purchaseData);

    /** The answer of the last alert shown through com.dalvoro.lumora.lib.AlertHelper. */
    public static native void onAlertFinished(int resultCode);

    /** The install referral the application was started with. */
    public static native void submitRefUri(String uri);

    /** Answers value + 111; shows the natives are bound. */
    public static native int test(int value);
}
