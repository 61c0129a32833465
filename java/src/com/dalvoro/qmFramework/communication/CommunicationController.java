package com.dalvoro.qmFramework.communication;

import com.dalvoro.lumora.lib.DesktopConfig;
import com.dalvoro.lumora.lib.DesktopLog;
import com.dalvoro.lumora.lib.UrlOpener;
import java.io.File;
import java.io.IOException;
import java.net.URLEncoder;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;

/**
 * E-mail and SMS of the desktop. E-mail goes to the desktop's mail program as a "mailto:"
 * URL when an opener is there, or is saved as a message file in "platform/outbox/"; the
 * setting "mail" forces "mailto" or "save". SMS texts are recorded in "platform/sms.log".
 */
public final class CommunicationController {
    private CommunicationController() {}

    private static int saved = 0;

    public static void SendEmail(String subject, String body, String recipient) {
        subject = oneLine(subject);
        recipient = oneLine(recipient);
        body = body == null ? "" : body;
        String mode = DesktopConfig.get("mail", "auto");
        if (mode.equals("mailto") || (mode.equals("auto") && UrlOpener.available())) {
            String url = "mailto:" + encode(recipient) + "?subject=" + encode(subject) + "&body=" + encode(body);
            if (UrlOpener.open(url)) return;
        }
        save(subject, body, recipient);
    }

    public static void SendSms(String text) {
        DesktopLog.append("sms.log", text == null ? "" : text);
    }

    private static synchronized void save(String subject, String body, String recipient) {
        File outbox = new File(DesktopConfig.platformDir(), "outbox");
        outbox.mkdirs();
        String message = "To: " + recipient + "\r\n"
                + "Subject: " + subject + "\r\n"
                + "MIME-Version: 1.0\r\n"
                + "Content-Type: text/html; charset=utf-8\r\n"
                + "\r\n" + body + "\r\n";
        File file = new File(outbox, System.currentTimeMillis() + "-" + (++saved) + ".eml");
        try {
            Files.write(file.toPath(), message.getBytes(StandardCharsets.UTF_8));
            DesktopLog.append("mail.log", "saved", file.getName(), recipient, subject);
        } catch (IOException e) {
            DesktopLog.append("mail.log", "failed", recipient, subject, e.getMessage());
        }
    }

    // Header fields stay on one line, whatever the caller passed.
    private static String oneLine(String text) {
        return text == null ? "" : text.replace("\r", " ").replace("\n", " ");
    }

    private static String encode(String text) {
        return URLEncoder.encode(text, StandardCharsets.UTF_8).replace("+", "%20");
    }
}
