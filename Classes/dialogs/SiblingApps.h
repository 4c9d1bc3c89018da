// The publisher's sibling apps that the more-games panel promotes: each row's key (what
// "open_in_appstore" and "extra_bonus" name), the app's package id (what "has_installed"
// asks about, and the profile key under which the promotion reward's time is kept), its
// icon and its two-line title. The catalogue of the publisher.
#pragma once

struct SSiblingApp {
    const char* key;
    const char* package;
    const char* icon;
    const char* title;
};

/// The promoted app whose row key is `key` ("vp", "casino" or "slots"), or null.
const SSiblingApp* findSiblingApp(const char* key);
