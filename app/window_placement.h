#pragma once
// Where the window stands when it first shows.
#include <QPoint>

class QWidget;

// Puts the window's outer top-left corner at `designed`, moved in only as far
// as needed for the whole frame to lie within the available area of the
// screen at that place (a scaled or small screen can be narrower than the
// designed place plus the window). The window manager adds its frame after
// the window shows, and the window is then placed again.
void KeepOnScreen(QWidget& window, QPoint designed);
