package com.dalvoro.lumora.lib;

import java.io.File;
import java.io.IOException;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.StandardOpenOption;
import java.time.LocalDateTime;
import java.time.format.DateTimeFormatter;

/**
 * Appends records of what the Java half did (URLs opened, alerts shown and answered,
 * analytics events, messages) to text files in the platform folder of the writable
 * directory, one tab-separated line each, so headless runs and tests can see them.
 * Thread-safe.
 */
public final class DesktopLog {
    private DesktopLog() {}

    public static synchronized void append(String fileName, String... fields) {
        StringBuilder line = new StringBuilder();
        line.append(LocalDateTime.now().format(DateTimeFormatter.ISO_LOCAL_DATE_TIME));
        for (String field : fields) {
            line.append('\t').append(escape(field));
        }
        line.append('\n');
        File file = new File(DesktopConfig.platformDir(), fileName);
        try {
            Files.write(file.toPath(), line.toString().getBytes(StandardCharsets.UTF_8),
                    StandardOpenOption.CREATE, StandardOpenOption.APPEND);
        } catch (IOException e) {
            System.err.println("lumora: cannot write " + file + ": " + e.getMessage());
        }
    }

    // One record per line: tabs and line breaks inside a field are written as escapes.
    private static String escape(String field) {
        if (field == null) return "";
        return field.replace("\\", "\\\\").replace("\t", "\\t").replace("\n", "\\n").replace("\r", "\\r");
    }
}
