// What the tests on a private X display ask the X server about a window,
// through Qt's own connection, and xdotool for what a user does.
#pragma once

#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <QGuiApplication>
#include <QPoint>
#include <QProcess>
#include <QStringList>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace x11probe {

inline xcb_connection_t* Conn() {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

inline xcb_window_t Root() { return xcb_setup_roots_iterator(xcb_get_setup(Conn())).data->root; }

// 0 when the window does not exist.
inline xcb_window_t Parent(xcb_window_t w) {
    xcb_query_tree_reply_t* r = xcb_query_tree_reply(Conn(), xcb_query_tree(Conn(), w), nullptr);
    xcb_window_t p = r ? r->parent : 0;
    std::free(r);
    return p;
}

inline bool IsInside(xcb_window_t w, xcb_window_t ancestor) {
    for (xcb_window_t p = Parent(w); p != 0; p = Parent(p)) {
        if (p == ancestor) return true;
        if (p == Root()) return false;
    }
    return false;
}

inline bool Viewable(xcb_window_t w) {
    xcb_get_window_attributes_reply_t* r =
        xcb_get_window_attributes_reply(Conn(), xcb_get_window_attributes(Conn(), w), nullptr);
    bool v = r && r->map_state == XCB_MAP_STATE_VIEWABLE;
    std::free(r);
    return v;
}

struct Size {
    int width = -1, height = -1;
    bool operator==(const Size&) const = default;
};
inline Size SizeOf(xcb_window_t w) {
    xcb_get_geometry_reply_t* r = xcb_get_geometry_reply(Conn(), xcb_get_geometry(Conn(), w), nullptr);
    Size s;
    if (r) s = {r->width, r->height};
    std::free(r);
    return s;
}

// Where the window's top-left corner stands on the screen.
inline QPoint Origin(xcb_window_t w) {
    xcb_translate_coordinates_reply_t* r =
        xcb_translate_coordinates_reply(Conn(), xcb_translate_coordinates(Conn(), w, Root(), 0, 0), nullptr);
    QPoint at = r ? QPoint(r->dst_x, r->dst_y) : QPoint(-1, -1);
    std::free(r);
    return at;
}

// The atom of that name, 0 when the server has none.
inline xcb_atom_t Atom(const char* name) {
    xcb_intern_atom_reply_t* a =
        xcb_intern_atom_reply(Conn(), xcb_intern_atom(Conn(), 1, std::strlen(name), name), nullptr);
    const xcb_atom_t atom = a ? a->atom : 0;
    std::free(a);
    return atom;
}

// Up to 64 values of a 32-bit property; none when it is missing.
inline std::vector<std::uint32_t> Property32(xcb_window_t w, const char* name) {
    const xcb_atom_t atom = Atom(name);
    std::vector<std::uint32_t> out;
    if (atom) {
        xcb_get_property_reply_t* r = xcb_get_property_reply(
            Conn(), xcb_get_property(Conn(), 0, w, atom, XCB_GET_PROPERTY_TYPE_ANY, 0, 64), nullptr);
        if (r && r->format == 32) {
            auto* d = static_cast<std::uint32_t*>(xcb_get_property_value(r));
            out.assign(d, d + xcb_get_property_value_length(r) / 4);
        }
        std::free(r);
    }
    return out;
}

inline void Xdotool(const QStringList& args) {
    QProcess p;
    p.start("xdotool", args);
    ASSERT_TRUE(p.waitForFinished(60000)) << "xdotool " << args.join(' ').toStdString();
    ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
}

}  // namespace x11probe
