package com.dalvoro.qmFramework.iab;

import com.google.gson.JsonElement;
import com.google.gson.JsonObject;
import com.google.gson.JsonParser;
import java.io.File;
import java.io.IOException;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.util.HashMap;
import java.util.Map;

/**
 * The products the desktop billing service sells: the in-app products of the game server's
 * catalogue file (setting "billing.catalogue"), by their billing id ("vendorProductId"), with
 * the price in hundredths of a dollar. Read again on every use, so a changed file or setting
 * counts at once; a missing or unreadable file sells nothing.
 */
final class BillingCatalogue {
    static final class Product {
        final String id;
        final String description;
        final long priceHundredths;

        Product(String id, String description, long priceHundredths) {
            this.id = id;
            this.description = description;
            this.priceHundredths = priceHundredths;
        }
    }

    private BillingCatalogue() {}

    static Map<String, Product> load(String path) {
        Map<String, Product> products = new HashMap<>();
        if (path == null || path.isEmpty()) return products;
        try {
            String text = new String(Files.readAllBytes(new File(path).toPath()), StandardCharsets.UTF_8);
            JsonElement root = JsonParser.parseString(text);
            if (!root.isJsonObject()) return products;
            JsonElement list = root.getAsJsonObject().get("inAppProducts");
            if (list == null || !list.isJsonArray()) return products;
            for (JsonElement e : list.getAsJsonArray()) {
                if (!e.isJsonObject()) continue;
                JsonObject o = e.getAsJsonObject();
                String id = text(o, "vendorProductId");
                if (id.isEmpty()) continue;
                long price = o.has("price") && o.get("price").isJsonPrimitive() ? o.get("price").getAsLong() : 0;
                products.put(id, new Product(id, text(o, "description"), price));
            }
        } catch (IOException | RuntimeException e) {
            products.clear();
        }
        return products;
    }

    private static String text(JsonObject o, String key) {
        JsonElement e = o.get(key);
        return e != null && e.isJsonPrimitive() ? e.getAsString() : "";
    }
}
