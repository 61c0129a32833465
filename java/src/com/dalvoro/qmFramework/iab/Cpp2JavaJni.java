package com.dalvoro.qmFramework.iab;

/**
 * The billing bridge object the native billing jobs call. Every call returns at once; the
 * answer comes later through the matching native of Java2CppJni, on the billing service's
 * own thread, as the platform's billing service answers on its callback thread.
 */
public final class Cpp2JavaJni {
    private static final Cpp2JavaJni INSTANCE = new Cpp2JavaJni();

    private final DesktopBillingService service = DesktopBillingService.getInstance();

    private Cpp2JavaJni() {}

    public static Object getCpp2JavaObject() {
        return INSTANCE;
    }

    public void listProduct(String[] productIds) {
        service.listProduct(productIds);
    }

    public void purchase(String productId, String developerPayload) {
        service.purchase(productId, developerPayload);
    }

    public void listPurchased() {
        service.listPurchased();
    }

    public void consume(String purchaseData) {
        service.consume(purchaseData);
    }
}
