package com.dalvoro.lumora.social;

import com.dalvoro.lumora.lib.DesktopConfig;
import com.sun.net.httpserver.HttpExchange;
import com.sun.net.httpserver.HttpServer;
import java.awt.Color;
import java.awt.Graphics2D;
import java.awt.RenderingHints;
import java.awt.image.BufferedImage;
import java.io.File;
import java.io.IOException;
import java.io.OutputStream;
import java.net.InetSocketAddress;
import java.net.URI;
import java.nio.file.Files;
import java.util.regex.Matcher;
import java.util.regex.Pattern;
import javax.imageio.ImageIO;

/**
 * Serves the users' square profile pictures over HTTP on loopback, as the network's graph
 * address does: "GET /ID/picture?type=square" answers the PNG file "social/pictures/ID.png"
 * of the platform folder. A known user without a file gets one drawn (a silhouette on a
 * colour of their id) and kept; an unknown id is 404. The address is the setting
 * "social.graph.url" (the game's "socialGraphUrl"), default http://127.0.0.1:8091/. Started
 * once, when a session is open (a log-in, or one found at launch); a port already taken (a
 * second game on the machine serves the same pictures) is left to the other.
 */
public final class PictureServer {
    public static final String DEFAULT_URL = "http://127.0.0.1:8091/";
    private static final Pattern PATH = Pattern.compile("/(\\d{1,20})/picture");
    private static final int SIZE = 50;

    private static HttpServer server;
    private static boolean tried;

    private PictureServer() {}

    public static synchronized void ensureStarted() {
        if (tried) return;  // once: a port another program holds stays its own
        tried = true;
        // Made on a daemon thread, so the server's own dispatcher thread is a daemon too and
        // never keeps the VM from ending.
        Thread starter = new Thread(PictureServer::start, "lumora-pictures-start");
        starter.setDaemon(true);
        starter.start();
        try {
            starter.join();
        } catch (InterruptedException e) {
            Thread.currentThread().interrupt();
        }
    }

    private static void start() {
        try {
            URI uri = URI.create(DesktopConfig.get("social.graph.url", DEFAULT_URL));
            if (!"http".equals(uri.getScheme()) || uri.getPort() <= 0) return;
            HttpServer s = HttpServer.create(new InetSocketAddress(uri.getHost(), uri.getPort()), 16);
            s.createContext("/", PictureServer::answer);
            s.setExecutor(null);
            s.start();
            server = s;
        } catch (IOException | IllegalArgumentException e) {
            System.err.println("lumora: profile pictures not served: " + e.getMessage());
        }
    }

    private static void answer(HttpExchange exchange) throws IOException {
        try (exchange) {
            Matcher m = PATH.matcher(exchange.getRequestURI().getPath());
            File file = m.matches() && "GET".equals(exchange.getRequestMethod()) ? pictureFile(m.group(1)) : null;
            if (file == null) {
                exchange.sendResponseHeaders(404, -1);
                return;
            }
            byte[] body = Files.readAllBytes(file.toPath());
            exchange.getResponseHeaders().set("Content-Type", "image/png");
            exchange.sendResponseHeaders(200, body.length);
            try (OutputStream out = exchange.getResponseBody()) {
                out.write(body);
            }
        }
    }

    /** The user's picture file, drawn first when missing; null for an unknown user. */
    static synchronized File pictureFile(String id) throws IOException {
        File dir = new File(SocialGraph.folder(), "pictures");
        dir.mkdirs();
        File file = new File(dir, id + ".png");
        if (file.exists()) return file;
        SocialUser user = SocialGraph.load().user(id);
        if (user == null) return null;
        File temp = new File(dir, id + ".png.tmp");
        ImageIO.write(draw(user), "png", temp);
        Files.move(temp.toPath(), file.toPath(), java.nio.file.StandardCopyOption.REPLACE_EXISTING);
        return file;
    }

    private static BufferedImage draw(SocialUser user) {
        System.setProperty("java.awt.headless", "true");
        BufferedImage image = new BufferedImage(SIZE, SIZE, BufferedImage.TYPE_INT_ARGB);
        Graphics2D g = image.createGraphics();
        g.setRenderingHint(RenderingHints.KEY_ANTIALIASING, RenderingHints.VALUE_ANTIALIAS_ON);
        g.setRenderingHint(RenderingHints.KEY_TEXT_ANTIALIASING, RenderingHints.VALUE_TEXT_ANTIALIAS_ON);
        // Ids differ in their last digits: a golden-ratio step spreads them round the wheel.
        float hue = (float) ((Math.abs((long) user.id.hashCode()) * 0.6180339887498949) % 1.0);
        g.setColor(Color.getHSBColor(hue, 0.55f, 0.85f));
        g.fillRect(0, 0, SIZE, SIZE);
        // A head and shoulders in a darker shade; no text, so no font is needed.
        g.setColor(Color.getHSBColor(hue, 0.65f, 0.45f));
        g.fillOval(SIZE / 2 - 10, 8, 20, 20);
        g.fillOval(SIZE / 2 - 19, 31, 38, 36);
        g.dispose();
        return image;
    }
}
