/*
 * Draws a task panel from one layout pass, so every band, row and frame lands where the clickable
 * areas of that pass were stored. paintTaskPanel fills the background gradient, then takes each
 * laid-out group in order: a boxed header gets a single line, any other header a rounded gradient
 * band with icon, expand glyph and title; a group with rows then gets its frame and its rows.
 * Colours come from the panel's schema, while frame lines are always white. glyphIconName builds
 * the glyph's icon name from the header's expanded, hovered and style state.
 */
#include "controls/TaskPanelPainter.h"

#include "controls/ProgramIcon.h"
#include "controls/TaskPanel.h"
#include "controls/TaskPanelLayout.h"
#include "framework/Colour.h"

#include <QFontMetrics>
#include <QLinearGradient>
#include <QPainter>
#include <QRegion>

#include <algorithm>

namespace nidora::controls {

namespace {

const QColor frameColour = Qt::white;

QColor toColour(quint32 value)
{
    return colour::toQColor(value);
}

// Fills the half-open span [x0, x1) × [y0, y1), the way the panel's edges are measured.
void fillSpan(QPainter& p, int x0, int y0, int x1, int y1, const QColor& c)
{
    // A span with no width or height draws nothing, so a panel narrower than its margins never
    // fills an inverted rectangle.
    if (x1 > x0 && y1 > y0)
        p.fillRect(QRect(x0, y0, x1 - x0, y1 - y0), c);
}

// One-pixel frame lines that, like platform lines, leave out their end point.
void verticalLine(QPainter& p, int x, int y0, int y1)
{
    fillSpan(p, x, y0, x + 1, y1, frameColour);
}

void horizontalLine(QPainter& p, int x0, int x1, int y)
{
    fillSpan(p, x0, y, x1, y + 1, frameColour);
}

Qt::Alignment alignmentOf(int justification)
{
    switch (justification) {
    case JustifyRight:
        return Qt::AlignRight;
    case JustifyCentre:
        return Qt::AlignHCenter;
    default:
        return Qt::AlignLeft;
    }
}

void paintHeaderBand(QPainter& p, const HeaderRecord& h, const ColourPart& part, const GroupLayout& group,
    const TaskPanelLayout& layout)
{
    const int left = layout.left;
    const int right = layout.right;
    const int top = group.top;
    // The band ends one pixel short of right, like the rows' fill; with left 4 and right 196 it is
    // 191 wide and its last column is 194.
    const QRect band(left, top, right - left - 1, headerBandHeight);
    // The top corners keep what lies under them, which rounds the band off.
    const int last = band.right();
    QRegion shape(band);
    // Three pixels are cut from each top corner, so the clip leaves them showing the panel
    // background.
    for (const QPoint corner : { QPoint(left, top), QPoint(left + 1, top), QPoint(left, top + 1),
             QPoint(last, top), QPoint(last - 1, top), QPoint(last, top + 1) })
        shape -= QRegion(corner.x(), corner.y(), 1, 1);
    QLinearGradient gradient(left, 0, right - 1, 0);
    gradient.setColorAt(0, toColour(part.GRADIENTFROM));
    gradient.setColorAt(1, toColour(part.GRADIENTTO));
    // The clip is saved and restored so it limits only the band fill, not the icons drawn after
    // it.
    p.save();
    p.setClipRegion(shape);
    p.fillRect(band, gradient);
    p.restore();

    // The 32-pixel header icon starts 8 pixels above the band and overhangs it; the layout starts
    // the title at left + 37 to clear it.
    if (!h.ICONNAME.trimmed().isEmpty())
        programIcon(h.ICONNAME).paint(&p, QRect(left, top - 8, 32, 32));
    // An always-expanded header gets no glyph; otherwise it fills the band's right 24 pixels,
    // which the layout's title width keeps clear.
    if (!h.ISALWAYSEXPANDED)
        programIcon(glyphIconName(h.ISEXPANDED, h.ISHOVERED, h.STYLE))
            .paint(&p, QRect(right - 24, top + 4, 24, 24));
}

void paintHeaderTitle(QPainter& p, const TaskPanel& panel, const HeaderRecord& h, const ColourPart& part,
    const GroupLayout& group)
{
    const QFont font = panel.headerFont();
    // Header titles stay on one line, cut with an ellipsis to the width the layout gave.
    const QString text = QFontMetrics(font).elidedText(h.TITLE, Qt::ElideRight, group.titleRect.width());
    p.setFont(font);
    p.setPen(toColour(h.ISHOVERED ? part.HOVERED : part.TEXT));
    p.drawText(group.titleRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text);
}

void paintTaskRow(QPainter& p, const TaskPanel& panel, const HeaderRecord& h, const TaskRowLayout& row,
    const TaskPanelLayout& layout)
{
    const TaskRecord& t = h.TASKQUEUE[row.task];
    const ColourPart& tasks = panel.colours().TASKS;
    const int left = layout.left;
    const int right = layout.right;
    const int bottom = row.top + row.height;
    // The fill stops at right - 1, and the two white side lines at left and right - 2 sit inside
    // it.
    fillSpan(p, left, row.top, right - 1, bottom, toColour(tasks.BACKGROUND));
    verticalLine(p, left, row.top, bottom);
    verticalLine(p, right - 2, row.top, bottom);

    // The icon is drawn at the header's ICONSIZES, not the row's wider iconBox, one pixel below
    // the row top.
    const QRect iconRect(left + 5, row.top + 1, h.ICONSIZES, h.ICONSIZES);
    // A mirrored button's icon, when set, is drawn instead of the task's own icon name.
    if (!t.BUTTONICON.isNull())
        t.BUTTONICON.paint(&p, iconRect);
    else if (!t.ICONNAME.trimmed().isEmpty())
        programIcon(t.ICONNAME).paint(&p, iconRect);

    const QFont font = panel.taskFont(t.ISBOLD, t.ISHOVERED);
    p.setFont(font);
    p.setPen(toColour(t.ISDISABLED ? tasks.DISABLED : tasks.TEXT));
    const Qt::Alignment align = alignmentOf(t.JUSTIFICATION);
    // Wrapped rows start at the top of a text rect that the layout set 2 pixels down; severalLines
    // rows keep the icon-box height and centre their lines.
    if (row.wrapped || row.severalLines) {
        // Measured in a narrower width than this, so the lines fit.
        const Qt::Alignment across = row.wrapped ? Qt::AlignTop : Qt::AlignVCenter;
        p.drawText(row.textRect, int(align | across | Qt::TextWordWrap), t.TITLE);
    } else {
        // Single-line titles are cut with an ellipsis to the text rect's width.
        const QString text = QFontMetrics(font).elidedText(t.TITLE, Qt::ElideRight, row.textRect.width());
        p.drawText(row.textRect, int(align | Qt::AlignVCenter | Qt::TextSingleLine), text);
    }
}

// The frame around a group's rows: a strip above the first and a closing edge under the last.
void paintTaskFrame(
    QPainter& p, const TaskPanel& panel, const GroupLayout& group, const TaskPanelLayout& layout)
{
    const QColor background = toColour(panel.colours().TASKS.BACKGROUND);
    const int left = layout.left;
    const int right = layout.right;
    // With a 30-pixel header slot and a 25-pixel band, the strip from first - 5 to first exactly
    // fills the gap between the band and the first row.
    const int first = group.rows.front().top;
    fillSpan(p, left, first - 5, right - 1, first, background);
    verticalLine(p, left, first - 5, first);
    verticalLine(p, right - 2, first - 5, first);

    // The closing side lines reach 3 pixels back into the last row and down to end + 4, where the
    // bottom line lies, within the layout's 5-pixel frame depth.
    const int end = group.tasksBottom();
    fillSpan(p, left, end + 1, right - 1, end + 4, background);
    verticalLine(p, left, end - 3, end + 4);
    horizontalLine(p, left, right - 1, end + 4);
    verticalLine(p, right - 2, end - 3, end + 4);
}

} // namespace

// Collapsed, not hovered, style 0 gives "TASKXPE_ICO"; expanded, hovered, style 1 gives
// "TASKXPCSW_ICO".
QString glyphIconName(bool expanded, bool hovered, int style)
{
    QString name = QStringLiteral("TASKXP");
    name += expanded ? QLatin1Char('C') : QLatin1Char('E');
    if (hovered)
        name += QLatin1Char('S');
    if (style == 1)
        name += QLatin1Char('W');
    return name + QStringLiteral("_ICO");
}

void paintTaskPanel(QPainter& p, const TaskPanel& panel, const TaskPanelLayout& layout, int viewHeight)
{
    const ColourSchema& colours = panel.colours();
    // The gradient covers the taller of the view and the content, so a short panel fills its view
    // and a scrolled one keeps a continuous gradient.
    const int extent = std::max(viewHeight, layout.contentHeight);
    QLinearGradient background(0, 0, 0, extent);
    background.setColorAt(0, toColour(colours.PANEL.GRADIENTFROM));
    background.setColorAt(1, toColour(colours.PANEL.GRADIENTTO));
    p.fillRect(QRect(0, 0, layout.width, extent), background);

    for (const GroupLayout& group : layout.groups) {
        const HeaderRecord& h = panel.headers()[group.header];
        if (h.ISBOXED) {
            // The line sits 5 pixels above the group's top, in the gap the layout leaves after the
            // group before.
            horizontalLine(p, layout.left, layout.right - 1, group.top - 5);
        } else {
            // Only STYLE 1 takes the second header colours, the same test that adds 'W' to the
            // glyph name.
            const ColourPart& part = h.STYLE == 1 ? colours.HEADERS2 : colours.HEADERS;
            paintHeaderBand(p, h, part, group, layout);
            paintHeaderTitle(p, panel, h, part, group);
        }
        // paintTaskFrame reads the first row, so collapsed groups and groups whose tasks are all
        // hidden get no frame.
        if (group.rows.empty())
            continue;
        // Rows are drawn after the frame and repaint the pixels its side lines reach into.
        paintTaskFrame(p, panel, group, layout);
        for (const TaskRowLayout& row : group.rows)
            paintTaskRow(p, panel, h, row, layout);
    }
}

} // namespace nidora::controls
