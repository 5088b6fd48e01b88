/*
 * qelmdll.h: the C interface of the nomination add-in libQELMDLL.so.
 *
 * A host (a program that shows the nomination and reacts to the user's clicks)
 * loads the add-in by its path, as the package installs it
 * /usr/lib/qelm/libQELMDLL.so (dlopen), and calls these five functions:
 *
 *   initiaMain   once, after loading;
 *   callMain     for every user action; GetStr between calls when the host
 *                turns to another nomination file or award type;
 *   destroyMain  once, before unloading (dlclose).
 *
 * KVXDispatch may be called at any time and touches nothing.
 *
 * Strings: every char* argument is a NUL-terminated string in GBK (code page
 * 936, the encoding of the Chinese Windows desktops the nominations are made
 * for), not UTF-8; convert with iconv(3) (iconv_open("GBK", "UTF-8")). ASCII
 * is the same in both. Paths are the file system's paths written in GBK.
 *
 * Threads and windows: call every function on one thread, the host's
 * user-interface thread. The add-in's windows are Qt widgets. In a Qt host
 * they use the host's QApplication (made on that thread). In a host without
 * one, the add-in makes its own when it first shows a window, on the calling
 * thread, and deletes it in destroyMain; that needs a desktop (DISPLAY or
 * WAYLAND_DISPLAY, or QT_QPA_PLATFORM set). Where no window can be shown (no
 * desktop, or a Qt application without widgets, or a call from another
 * thread than the application's), the add-in says so in one line on stderr
 * and shows nothing; it never ends the host.
 *
 * A part's dialog (callMain with a tag above 0) stays open after the call
 * returns: the host's event loop serves it (a Qt host's, or a GLib main loop,
 * which Qt shares), or else the next window shown modally.
 */
#ifndef QELMDLL_H
#define QELMDLL_H

#ifdef __cplusplus
extern "C" {
#endif

/* Opens the nomination workPath/wordFileName of the award type awardType
 * ("FMJ", "ZRJ", "JBJ", "GZJ", "JCJ" or "HZJ") for the award year awardYear:
 * loads the award type's profile and prepares the add-in. May be called again
 * for another nomination. An unknown award type is refused with a message.
 * workPath, wordFileName, awardType: GBK. */
void initiaMain(const char* workPath, const char* wordFileName, const char* awardType,
                int awardYear);

/* One user action:
 *   tag > 0   opens the dialog of the nomination's part number tag (the
 *             numbers `qelm parts AWARD` lists) and returns while it stays
 *             open; one dialog at a time;
 *   tag == 0  shows the submission window (check, protect with a password,
 *             write 推荐书提交.kvxd on the desktop) and returns when it closes;
 *   tag == -1 shows the window that lifts the password protection and returns
 *             when it closes;
 *   any other tag does nothing. */
void callMain(int tag);

/* Releases what initiaMain prepared, the dialogs opened and the add-in's own
 * Qt application if it made one. */
void destroyMain(void);

/* Turns the add-in to another nomination file (in the same folder) and award
 * type, keeping the profile loaded by initiaMain. wordFileName, awardType: GBK. */
void GetStr(const char* wordFileName, const char* awardType);

/* A test of the connection: shows text, then number + 10 (number: a decimal
 * integer), and returns text itself. number, text: GBK. */
const char* KVXDispatch(const char* number, const char* text);

#ifdef __cplusplus
}
#endif

#endif /* QELMDLL_H */
