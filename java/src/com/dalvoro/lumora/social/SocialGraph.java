package com.dalvoro.lumora.social;

import com.dalvoro.lumora.lib.DesktopConfig;
import java.io.File;
import java.io.IOException;
import java.io.InputStream;
import java.io.OutputStream;
import java.nio.file.Files;
import java.util.ArrayList;
import java.util.LinkedHashMap;
import java.util.List;
import java.util.Map;
import java.util.Properties;

/**
 * The desktop social network's users and friendships, read from "social/graph.properties" in
 * the platform folder. The file is a Java properties file:
 *
 * <pre>
 * player=ID                      the user who signs in (the setting "social.user" overrides it)
 * users=ID,ID,...                every user, in order
 * user.ID.name=...  user.ID.email=...  user.ID.installed=true|false
 * user.ID.friends=ID,ID,...      friendships go both ways
 * </pre>
 *
 * A missing file is written with the default graph: a player with a dozen friends, some who
 * play; the second user is a friend who plays, so two players on one machine (two data
 * folders, "social.user" set to each) are friends of each other. Read on every use, so an
 * edited file counts at once.
 */
public final class SocialGraph {
    public static final String FILE_NAME = "graph.properties";

    private final Map<String, SocialUser> users = new LinkedHashMap<>();
    private final String player;

    private SocialGraph(Properties p) {
        for (String id : split(p.getProperty("users", ""))) {
            users.put(id, new SocialUser(id, p.getProperty("user." + id + ".name", id),
                    p.getProperty("user." + id + ".email", ""),
                    Boolean.parseBoolean(p.getProperty("user." + id + ".installed", "false"))));
        }
        for (SocialUser user : users.values()) {
            for (String friend : split(p.getProperty("user." + user.id + ".friends", ""))) {
                SocialUser other = users.get(friend);
                if (other == null || other == user) continue;
                user.friends.add(friend);
                other.friends.add(user.id);
            }
        }
        String chosen = DesktopConfig.get("social.user", "");
        player = chosen.isEmpty() ? p.getProperty("player", "") : chosen;
    }

    /** The graph of this machine's platform folder (the default one written when missing). */
    public static SocialGraph load() throws IOException {
        File file = new File(folder(), FILE_NAME);
        if (!file.exists()) writeDefault(file);
        Properties p = new Properties();
        try (InputStream in = Files.newInputStream(file.toPath())) {
            p.load(in);
        }
        return new SocialGraph(p);
    }

    /** The folder of the desktop social network's files. */
    public static File folder() {
        File dir = new File(DesktopConfig.platformDir(), "social");
        dir.mkdirs();
        return dir;
    }

    /** The user who signs in, or null when the graph does not know them. */
    public SocialUser player() {
        return users.get(player);
    }

    public SocialUser user(String id) {
        return users.get(id);
    }

    /** The user's friends, in graph order. */
    public List<SocialUser> friendsOf(SocialUser user) {
        List<SocialUser> out = new ArrayList<>();
        for (String id : user.friends) out.add(users.get(id));
        return out;
    }

    private static List<String> split(String list) {
        List<String> out = new ArrayList<>();
        for (String part : list.split(",")) {
            if (!part.trim().isEmpty()) out.add(part.trim());
        }
        return out;
    }

    private static final String[][] DEFAULT_USERS = {
        {"Robin Vale", "true"}, {"Mara Quill", "true"}, {"Theo Brandt", "false"}, {"Ines Calder", "true"},
        {"Owen Marsh", "false"}, {"Lucia Ferro", "true"}, {"Jonah Pike", "false"}, {"Sana Okafor", "false"},
        {"Felix Dorn", "true"}, {"Priya Nandakumar", "false"}, {"Hugo Lind", "false"},
        {"Chloe O'Brien", "false"}, {"Nadia \"Nadi\" Roth", "true"},
    };

    static String defaultId(int index) {
        return String.format("1000040000%05d", index + 1);
    }

    private static void writeDefault(File file) throws IOException {
        Properties p = new Properties();
        StringBuilder all = new StringBuilder();
        StringBuilder playerFriends = new StringBuilder();
        for (int i = 0; i < DEFAULT_USERS.length; i++) {
            String id = defaultId(i);
            if (i > 0) {
                all.append(',');
                if (i > 1) playerFriends.append(',');
                playerFriends.append(id);
            }
            all.append(id);
            p.setProperty("user." + id + ".name", DEFAULT_USERS[i][0]);
            String mail = DEFAULT_USERS[i][0].toLowerCase().replaceAll("[^a-z]+", ".");
            p.setProperty("user." + id + ".email", mail + "@example.test");
            p.setProperty("user." + id + ".installed", DEFAULT_USERS[i][1]);
        }
        p.setProperty("users", all.toString());
        p.setProperty("player", defaultId(0));
        p.setProperty("user." + defaultId(0) + ".friends", playerFriends.toString());
        // The second player's circle beyond the first: two friends who play.
        p.setProperty("user." + defaultId(1) + ".friends", defaultId(3) + "," + defaultId(5));
        File temp = new File(file.getParentFile(), FILE_NAME + ".tmp");
        try (OutputStream out = Files.newOutputStream(temp.toPath())) {
            p.store(out, "Lumora desktop social network: users and friendships");
        }
        Files.move(temp.toPath(), file.toPath(), java.nio.file.StandardCopyOption.REPLACE_EXISTING,
                java.nio.file.StandardCopyOption.ATOMIC_MOVE);
    }
}
