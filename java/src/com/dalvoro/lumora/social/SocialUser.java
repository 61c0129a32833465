package com.dalvoro.lumora.social;

import java.util.LinkedHashSet;
import java.util.Set;

/** One user of the desktop social graph: id (decimal digits), name, e-mail, whether they play. */
public final class SocialUser {
    public final String id;
    public final String name;
    public final String email;
    public final boolean installed;
    /** Friend ids in the order the graph file lists them. */
    public final Set<String> friends = new LinkedHashSet<>();

    SocialUser(String id, String name, String email, boolean installed) {
        this.id = id;
        this.name = name;
        this.email = email;
        this.installed = installed;
    }
}
