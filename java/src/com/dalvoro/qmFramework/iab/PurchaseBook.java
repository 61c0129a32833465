package com.dalvoro.qmFramework.iab;

import com.google.gson.JsonArray;
import com.google.gson.JsonElement;
import com.google.gson.JsonObject;
import com.google.gson.JsonParser;
import java.io.File;
import java.io.FileOutputStream;
import java.io.IOException;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.StandardCopyOption;
import java.util.ArrayList;
import java.util.List;

/**
 * The purchases that were paid and not consumed yet, kept in "billing-purchases.json" of the
 * platform folder so they survive a restart of the game (as the platform's billing service
 * keeps them on its side). Each change replaces the file atomically after syncing it, so a
 * killed process leaves the old or the new list. Used only on the billing service's thread.
 */
final class PurchaseBook {
    static final class Owned {
        final String purchaseData;
        final String signature;

        Owned(String purchaseData, String signature) {
            this.purchaseData = purchaseData;
            this.signature = signature;
        }
    }

    private final File file;

    PurchaseBook(File folder) {
        this.file = new File(folder, "billing-purchases.json");
    }

    List<Owned> read() {
        List<Owned> owned = new ArrayList<>();
        if (!file.isFile()) return owned;
        try {
            JsonElement root = JsonParser.parseString(
                    new String(Files.readAllBytes(file.toPath()), StandardCharsets.UTF_8));
            if (!root.isJsonArray()) return owned;
            for (JsonElement e : root.getAsJsonArray()) {
                if (!e.isJsonObject()) continue;
                JsonObject o = e.getAsJsonObject();
                JsonElement data = o.get("purchaseData");
                JsonElement signature = o.get("signature");
                if (data == null || !data.isJsonPrimitive()) continue;
                owned.add(new Owned(data.getAsString(),
                        signature != null && signature.isJsonPrimitive() ? signature.getAsString() : ""));
            }
        } catch (IOException | RuntimeException e) {
            System.err.println("lumora: unreadable " + file + ": " + e.getMessage());
        }
        return owned;
    }

    void add(Owned purchase) throws IOException {
        List<Owned> owned = read();
        owned.add(purchase);
        write(owned);
    }

    /** Takes the purchase out; false when it was not owned. */
    boolean remove(String purchaseData) throws IOException {
        List<Owned> owned = read();
        boolean removed = owned.removeIf(p -> p.purchaseData.equals(purchaseData));
        if (removed) write(owned);
        return removed;
    }

    private void write(List<Owned> owned) throws IOException {
        JsonArray list = new JsonArray();
        for (Owned p : owned) {
            JsonObject o = new JsonObject();
            o.addProperty("purchaseData", p.purchaseData);
            o.addProperty("signature", p.signature);
            list.add(o);
        }
        File temporary = new File(file.getParentFile(), file.getName() + ".tmp");
        try (FileOutputStream out = new FileOutputStream(temporary)) {
            out.write(list.toString().getBytes(StandardCharsets.UTF_8));
            out.getFD().sync();
        }
        Files.move(temporary.toPath(), file.toPath(), StandardCopyOption.ATOMIC_MOVE, StandardCopyOption.REPLACE_EXISTING);
    }
}
