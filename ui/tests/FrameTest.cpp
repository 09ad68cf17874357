// The window under a real window manager (frame.sh starts one): the outer size the window
// reports is its client area plus the frame the window manager really draws, and the client
// area keeps the layout's outer size less the frame layouts are made with.
#include "StoredLayout.h"
#include "Window.h"

#include <QGuiApplication>

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>

namespace {

template <class T>
using Reply = std::unique_ptr<T, decltype(&std::free)>;

struct Rect {
    int x, y, width, height;
    bool operator==(const Rect&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Rect& r)
{
    return out << r.x << "," << r.y << " " << r.width << "x" << r.height;
}

// The outermost window the window manager put the program's window into (its frame), as the
// X server places it on the screen, border included.
Rect FrameOnScreen(xcb_connection_t* connection, xcb_window_t window)
{
    for (;;) {
        Reply<xcb_query_tree_reply_t> tree(xcb_query_tree_reply(connection, xcb_query_tree(connection, window), nullptr),
                                           &std::free);
        if (!tree || tree->parent == tree->root)
            break;
        window = tree->parent;
    }
    Reply<xcb_get_geometry_reply_t> geometry(xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr),
                                             &std::free);
    if (!geometry)
        return {};
    const int border = geometry->border_width;
    return {geometry->x, geometry->y, geometry->width + 2 * border, geometry->height + 2 * border};
}

}  // namespace

TEST_F(Window, TheOuterSizeIsTheClientAreaInTheFrameTheWindowManagerDraws)
{
    Open({1, 2, 3, 4, 1, 2, 3, 4});
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    ASSERT_TRUE(x11 && QGuiApplication::platformName() == "xcb") << "runs on X11 under a window manager (frame.sh)";
    const auto window = static_cast<xcb_window_t>(QtWindow(*form)->winId());
    xcb_connection_t* connection = x11->connection();

    // The window manager frames the window once it is mapped, and then tells the frame.
    const int assumedWidth = StoredInt("Form1", "Width"), assumedHeight = StoredInt("Form1", "Height");
    const bool framed = QTest::qWaitFor([&] { return FrameOnScreen(connection, window).width != form->ClientWidth(); }, 5000);
    ASSERT_TRUE(framed) << "no window manager framed the window";
    QTest::qWait(200);  // the frame's last adjustments
    const Rect frame = FrameOnScreen(connection, window);

    const TFrameExtents assumed = TForm::AssumedFrame;
    EXPECT_EQ((std::vector<int>{form->ClientWidth(), form->ClientHeight()}),
              (std::vector<int>{assumedWidth - assumed.left - assumed.right, assumedHeight - assumed.top - assumed.bottom}));
    EXPECT_EQ((Rect{frame.x, frame.y, form->Width(), form->Height()}), frame);
    EXPECT_NE((std::vector<int>{form->Width(), form->Height()}), (std::vector<int>{assumedWidth, assumedHeight}))
        << "the window manager's frame is the assumed one, which proves nothing";
}
