#pragma once

class QIcon;
class QPainter;
class QRect;

// The picture behind the login window and the main window's work area: our own, drawn in code so it
// fits any size.
void paintBackground(QPainter &painter, const QRect &area);

// The program's window icon: the open register of its menu entry, in each size it is drawn at.
QIcon programIcon();
