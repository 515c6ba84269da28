#pragma once
// A private Xvfb server for one test, and top-level windows made on it with a given title and class.

#include <QByteArray>
#include <QProcess>
#include <QString>

#include <xcb/xcb.h>

#include <vector>

class XDisplay {
public:
    XDisplay();
    ~XDisplay();
    XDisplay(const XDisplay&) = delete;
    XDisplay& operator=(const XDisplay&) = delete;

    // ":N", empty when the server did not start (the test has failed then).
    const QByteArray& name() const { return name_; }
    bool ok() const { return c_ != nullptr; }

    // A window with WM_NAME `title` and WM_CLASS "instance\0windowClass\0", a child of `parent` (the root when 0),
    // mapped only when asked: an unmapped top-level window stands for a hidden one.
    xcb_window_t window(const QString& title, const QByteArray& instance, const QByteArray& windowClass,
                        bool mapped = false, xcb_window_t parent = 0);
    void destroy(xcb_window_t w);
    // Sets the root's _NET_CLIENT_LIST, as a window manager keeps it.
    void setClientList(const std::vector<xcb_window_t>& windows);
    // Waits until the server has done everything asked so far.
    void sync();

private:
    QProcess server_;
    QByteArray name_;
    xcb_connection_t* c_ = nullptr;
    xcb_window_t root_ = 0;
};
