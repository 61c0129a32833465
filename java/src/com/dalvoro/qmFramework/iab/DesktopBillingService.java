package com.dalvoro.qmFramework.iab;

import com.dalvoro.lumora.lib.DesktopConfig;
import com.dalvoro.lumora.lib.DesktopLog;
import com.google.gson.JsonObject;
import java.io.IOException;
import java.security.GeneralSecurityException;
import java.util.ArrayList;
import java.util.List;
import java.util.Locale;
import java.util.Map;
import java.util.UUID;
import java.util.concurrent.ExecutorService;
import java.util.concurrent.Executors;

/**
 * The desktop stand-in for the platform's billing service. It sells the products of the
 * server's catalogue file, signs the purchase data it hands out with the key of
 * {@link BillingKeys}, keeps paid purchases until they are consumed ({@link PurchaseBook}) and
 * answers every request on its own thread "lumora-billing", one at a time.
 *
 * <p>Settings (read on every request, so a test may change them while the VM runs):
 * "billing.mode" is "succeed" (the default), "cancel" (the player closes the payment screen,
 * code 2), "fail" (the payment fails, code 0), "unavailable" (no billing service, code -2) or
 * "unsigned" (paid, but the purchase comes without a signature); "billing.answers" "hold"
 * makes a service that never answers; "billing.catalogue" is the catalogue file;
 * "billing.price.prefix" (default "US$") starts every price text. What it does is recorded in
 * "billing.log" of the platform folder, without signatures or tokens.
 */
public final class DesktopBillingService {
    public static final int OK = 1;
    public static final int FAILED = 0;
    public static final int CANCELLED = 2;
    public static final int NOT_OWNED = 8;
    public static final int UNAVAILABLE = -2;

    private static final DesktopBillingService INSTANCE = new DesktopBillingService();

    private final ExecutorService thread = Executors.newSingleThreadExecutor(r -> {
        Thread t = new Thread(r, "lumora-billing");
        t.setDaemon(true);
        return t;
    });

    private DesktopBillingService() {}

    public static DesktopBillingService getInstance() {
        return INSTANCE;
    }

    private static String mode() {
        return DesktopConfig.get("billing.mode", "succeed").toLowerCase(Locale.ROOT);
    }

    private static boolean holding() {
        return DesktopConfig.get("billing.answers", "").equalsIgnoreCase("hold");
    }

    private static void log(String... fields) {
        DesktopLog.append("billing.log", fields);
    }

    private void answer(Runnable work) {
        thread.execute(() -> {
            try {
                work.run();
            } catch (UnsatisfiedLinkError e) {
                log("undelivered", e.getMessage());
            }
        });
    }

    public void listProduct(String[] productIds) {
        final String[] ids = productIds == null ? new String[0] : productIds.clone();
        log("listProduct", Integer.toString(ids.length));
        if (holding()) return;
        answer(() -> {
            if (mode().equals("unavailable")) {
                Java2CppJni.onListProductFinished(UNAVAILABLE, new String[0], new String[0]);
                return;
            }
            Map<String, BillingCatalogue.Product> catalogue = BillingCatalogue.load(DesktopConfig.get("billing.catalogue", ""));
            String prefix = DesktopConfig.get("billing.price.prefix", "US$");
            List<String> found = new ArrayList<>();
            List<String> details = new ArrayList<>();
            for (String id : ids) {
                BillingCatalogue.Product p = id == null ? null : catalogue.get(id);
                if (p == null) continue;
                JsonObject detail = new JsonObject();
                detail.addProperty("productId", p.id);
                detail.addProperty("type", "inapp");
                detail.addProperty("price", prefix + String.format(Locale.ROOT, "%d.%02d",
                        p.priceHundredths / 100, p.priceHundredths % 100));
                detail.addProperty("price_amount_micros", p.priceHundredths * 10000);
                detail.addProperty("price_currency_code", "USD");
                detail.addProperty("title", p.description);
                detail.addProperty("description", p.description);
                found.add(p.id);
                details.add(detail.toString());
            }
            Java2CppJni.onListProductFinished(OK, found.toArray(new String[0]), details.toArray(new String[0]));
        });
    }

    public void purchase(String productId, String developerPayload) {
        final String id = productId == null ? "" : productId;
        final String payload = developerPayload == null ? "" : developerPayload;
        final String mode = mode();
        log("purchase", id, mode);
        if (holding()) return;
        answer(() -> {
            switch (mode) {
                case "unavailable":
                    Java2CppJni.onPurchaseFinished(UNAVAILABLE, "", "");
                    return;
                case "cancel":
                    Java2CppJni.onPurchaseFinished(CANCELLED, "", "");
                    return;
                case "fail":
                    Java2CppJni.onPurchaseFinished(FAILED, "", "");
                    return;
                default:
                    break;
            }
            if (!BillingCatalogue.load(DesktopConfig.get("billing.catalogue", "")).containsKey(id)) {
                log("purchase refused", id, "unknown product");
                Java2CppJni.onPurchaseFinished(FAILED, "", "");
                return;
            }
            String orderId = "LUM." + UUID.randomUUID();
            JsonObject data = new JsonObject();
            data.addProperty("orderId", orderId);
            data.addProperty("packageName", DesktopConfig.get("billing.package", "com.dalvoro.lumora"));
            data.addProperty("productId", id);
            data.addProperty("purchaseTime", System.currentTimeMillis());
            data.addProperty("purchaseState", 0);
            data.addProperty("developerPayload", payload);
            data.addProperty("purchaseToken", UUID.randomUUID().toString());
            String purchaseData = data.toString();
            String signature;
            try {
                signature = mode.equals("unsigned") ? "" : BillingKeys.loadOrCreate(DesktopConfig.platformDir()).sign(purchaseData);
                // Paid: kept until consumed, before the game hears of it.
                new PurchaseBook(DesktopConfig.platformDir()).add(new PurchaseBook.Owned(purchaseData, signature));
            } catch (IOException | GeneralSecurityException e) {
                log("purchase failed", id, e.getMessage());
                Java2CppJni.onPurchaseFinished(FAILED, "", "");
                return;
            }
            log("paid", id, orderId);
            Java2CppJni.onPurchaseFinished(OK, purchaseData, signature);
        });
    }

    public void listPurchased() {
        log("listPurchased");
        if (holding()) return;
        answer(() -> {
            if (mode().equals("unavailable")) {
                Java2CppJni.onListPurchasedFinished(UNAVAILABLE, new String[0], new String[0]);
                return;
            }
            List<PurchaseBook.Owned> owned = new PurchaseBook(DesktopConfig.platformDir()).read();
            String[] data = new String[owned.size()];
            String[] signatures = new String[owned.size()];
            for (int i = 0; i < owned.size(); i++) {
                data[i] = owned.get(i).purchaseData;
                signatures[i] = owned.get(i).signature;
            }
            log("purchased", Integer.toString(data.length));
            Java2CppJni.onListPurchasedFinished(OK, data, signatures);
        });
    }

    public void consume(String purchaseData) {
        final String data = purchaseData == null ? "" : purchaseData;
        log("consume");
        if (holding()) return;
        answer(() -> {
            if (mode().equals("unavailable")) {
                Java2CppJni.onConsumeFinished(UNAVAILABLE, data);
                return;
            }
            int code;
            try {
                code = new PurchaseBook(DesktopConfig.platformDir()).remove(data) ? OK : NOT_OWNED;
            } catch (IOException e) {
                log("consume failed", e.getMessage());
                code = FAILED;
            }
            log("consumed", Integer.toString(code));
            Java2CppJni.onConsumeFinished(code, data);
        });
    }
}
