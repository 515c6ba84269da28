#include "XDisplay.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

XDisplay::XDisplay() {
    // -displayfd lets the server pick a free display itself, so tests running side by side never collide.
    server_.start(QStringLiteral("Xvfb"),
                  {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-nolisten"),
                   QStringLiteral("tcp"), QStringLiteral("-screen"), QStringLiteral("0"),
                   QStringLiteral("320x240x24")});
    while (server_.state() != QProcess::NotRunning && !server_.canReadLine())
        server_.waitForReadyRead(30000);
    const QByteArray number = server_.readLine().trimmed();
    if (number.isEmpty()) {
        ADD_FAILURE() << "Xvfb did not start: " << server_.readAllStandardError().toStdString();
        return;
    }
    name_ = ':' + number;
    c_ = xcb_connect(name_.constData(), nullptr);
    if (xcb_connection_has_error(c_)) {
        ADD_FAILURE() << "cannot reach Xvfb on " << name_.constData();
        xcb_disconnect(c_);
        c_ = nullptr;
        return;
    }
    root_ = xcb_setup_roots_iterator(xcb_get_setup(c_)).data->root;
}

XDisplay::~XDisplay() {
    if (c_)
        xcb_disconnect(c_);
    if (server_.state() != QProcess::NotRunning) {
        server_.terminate();
        if (!server_.waitForFinished(10000)) {
            server_.kill();
            server_.waitForFinished(5000);
        }
    }
}

xcb_window_t XDisplay::window(const QString& title, const QByteArray& instance, const QByteArray& windowClass,
                              bool mapped, xcb_window_t parent) {
    const xcb_window_t w = xcb_generate_id(c_);
    xcb_create_window(c_, XCB_COPY_FROM_PARENT, w, parent ? parent : root_, 0, 0, 50, 50, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT, 0, nullptr);
    const QByteArray t = title.toLatin1();
    xcb_change_property(c_, XCB_PROP_MODE_REPLACE, w, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8, t.size(), t.constData());
    const QByteArray cls = instance + '\0' + windowClass + '\0';
    xcb_change_property(c_, XCB_PROP_MODE_REPLACE, w, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 8, cls.size(),
                        cls.constData());
    if (mapped)
        xcb_map_window(c_, w);
    sync();
    return w;
}

void XDisplay::destroy(xcb_window_t w) {
    xcb_destroy_window(c_, w);
    sync();
}

void XDisplay::setClientList(const std::vector<xcb_window_t>& windows) {
    const char name[] = "_NET_CLIENT_LIST";
    xcb_intern_atom_reply_t* a = xcb_intern_atom_reply(c_, xcb_intern_atom(c_, 0, std::strlen(name), name), nullptr);
    ASSERT_NE(a, nullptr);
    xcb_change_property(c_, XCB_PROP_MODE_REPLACE, root_, a->atom, XCB_ATOM_WINDOW, 32, windows.size(), windows.data());
    std::free(a);
    sync();
}

void XDisplay::sync() {
    std::free(xcb_get_input_focus_reply(c_, xcb_get_input_focus(c_), nullptr));
}
