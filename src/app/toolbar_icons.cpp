// Simple vector drawings for the toolbar buttons and the program.
#include "app/toolbar_icons.h"

#include <QPainter>
#include <QPainterPath>

namespace tavolin {

namespace {

// Premultiplied ARGB filled with transparent, so wherever a drawing paints nothing the toolbar
// shows through.
QImage blank(int size)
{
    QImage img(size, size, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    return img;
}

// A sheet with its top-right corner cut off; the two lines after the path draw the fold from
// (12,2) down to (12,6) and across to (16,6).
void drawPage(QPainter &p)
{
    QPainterPath page;
    page.moveTo(4, 2);
    page.lineTo(12, 2);
    page.lineTo(16, 6);
    page.lineTo(16, 18);
    page.lineTo(4, 18);
    page.closeSubpath();
    p.setPen(QPen(QColor(60, 60, 60), 1));
    p.setBrush(Qt::white);
    p.drawPath(page);
    p.drawLine(12, 2, 12, 6);
    p.drawLine(12, 6, 16, 6);
}

void drawFolder(QPainter &p)
{
    p.setPen(QPen(QColor(120, 90, 10), 1));
    p.setBrush(QColor(240, 200, 80));
    p.drawRect(2, 6, 15, 11);
    p.drawRect(2, 4, 6, 2);
    p.setBrush(QColor(250, 220, 120));
    QPolygonF flap;
    flap << QPointF(5, 9) << QPointF(19, 9) << QPointF(16, 17) << QPointF(2, 17);
    p.drawPolygon(flap);
}

void drawDisk(QPainter &p)
{
    p.setPen(QPen(QColor(20, 30, 90), 1));
    p.setBrush(QColor(50, 80, 180));
    p.drawRect(2, 2, 16, 16);
    p.setBrush(Qt::white);
    p.drawRect(5, 2, 10, 6);
    p.setBrush(QColor(200, 200, 200));
    p.drawRect(5, 11, 10, 7);
    p.fillRect(11, 3, 2, 4, QColor(50, 80, 180));
}

// Four rows of six 2-by-2 dots on a 3-pixel pitch inside a black panel. (r + c) % 3 picks the
// colour, so row 0 runs red, green, orange and each later row shifts by one, giving diagonal
// stripes.
void drawLattice(QPainter &p)
{
    p.fillRect(1, 4, 18, 12, Qt::black);
    const QColor dots[] = {QColor(255, 0, 0), QColor(0, 220, 0), QColor(255, 160, 0)};
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 6; ++c)
            p.fillRect(2 + c * 3, 5 + r * 3, 2, 2, dots[(r + c) % 3]);
}

// A black strip with four red dots, under a green arrow whose tip sits at (20,4).
void drawSend(QPainter &p)
{
    p.fillRect(1, 8, 12, 8, Qt::black);
    for (int c = 0; c < 4; ++c)
        p.fillRect(2 + c * 3, 11, 2, 2, QColor(255, 0, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 160, 0));
    QPolygonF arrow;
    arrow << QPointF(10, 2) << QPointF(16, 2) << QPointF(16, 0) << QPointF(20, 4) << QPointF(16, 8)
          << QPointF(16, 6) << QPointF(10, 6);
    p.drawPolygon(arrow);
}

void drawExit(QPainter &p)
{
    p.setPen(QPen(QColor(90, 50, 20), 1));
    p.setBrush(QColor(170, 110, 60));
    p.drawRect(3, 2, 9, 16);
    p.fillRect(10, 10, 1, 1, Qt::yellow);
    p.setPen(QPen(QColor(200, 0, 0), 2));
    p.drawLine(13, 10, 19, 10);
    p.drawLine(16, 7, 19, 10);
    p.drawLine(16, 13, 19, 10);
}

} // namespace

// With ToolbarIconSize 16 the scale is 0.8, so the 20-unit grid fills the image exactly, and
// antialiasing stays off so edges land on whole pixels. Even indexes (the separators) and anything
// outside 1 to 11 fall to the default and get a null image.
QImage toolbarIcon(int buttonIndex)
{
    QImage img = blank(ToolbarIconSize);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, false);
    // The drawings are made on a 20-pixel grid.
    p.scale(ToolbarIconSize / 20.0, ToolbarIconSize / 20.0);
    switch (buttonIndex) {
    case 1: drawPage(p); break;
    case 3: drawFolder(p); break;
    case 5: drawDisk(p); break;
    case 7: drawLattice(p); break;
    case 9: drawSend(p); break;
    case 11: drawExit(p); break;
    default: return QImage();
    }
    return img;
}

// Scales a 32-unit grid to size, so the default size draws one to one: a dark frame with a black
// panel inset by two units.
QImage programIcon(int size)
{
    QImage img = blank(size);
    QPainter p(&img);
    p.scale(size / 32.0, size / 32.0);
    p.fillRect(1, 8, 30, 16, QColor(40, 40, 40));
    p.fillRect(3, 10, 26, 12, Qt::black);
    // A few lit dots in the sign's colours.
    const QColor red(255, 0, 0), green(0, 220, 0), orange(255, 160, 0);
    const char *rows[] = {"x.x.xxx.", ".x..x...", "x.x.xx..", "....x...", "x.x.xxx."};
    // Each 'x' lights a 2-by-2 dot, 3 units apart across and 2 down; columns 0 to 2 are red, 3 and
    // 4 orange, 5 to 7 green. The last dot ends at 27 across and 21 down, inside the panel's edges
    // at 29 and 22.
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 8; ++c)
            if (rows[r][c] == 'x')
                p.fillRect(4 + c * 3, 11 + r * 2, 2, 2, c < 3 ? red : c < 5 ? orange : green);
    return img;
}

} // namespace tavolin
