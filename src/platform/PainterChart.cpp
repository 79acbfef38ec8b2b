/*
 * Draws the charts collected by CollectingChart with QPainter in a child widget, and renders the
 * same content afresh into images for JPEG files and the clipboard and onto printer pages. create
 * makes a hidden ChartWidget in the given parent, draw hands it the current content and shows it,
 * and reset and the destructor delete it. The widget is held through a QPointer, so once Qt has
 * deleted it along with its parent, data() gives null and the delete that follows does nothing.
 * ChartWidget also keeps its own zoomed view, which it turns from pixel rectangles into chart
 * coordinates as the mouse drags over the plot.
 */
#include "platform/PainterChart.h"

#include "platform/ChartPainting.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QImageWriter>
#include <QMouseEvent>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QWidget>

#include <cmath>
#include <utility>

namespace nidora::platform {

namespace chart {

// Shows the content last drawn. On a line chart with a zoom, dragging over the plot draws the
// zoom's rectangle and shows what it covers; a double click shows the whole chart again.
class ChartWidget final : public QWidget {
public:
    explicit ChartWidget(QWidget* parent)
        : QWidget(parent)
    {
        // Qt does not erase the background before each paint, so the widget shows only what
        // paintEvent draws.
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

    // New content drops any zoom and any drag under way, since they were measured against the old
    // content. repaint draws at once rather than waiting for the next update.
    void show(Content content)
    {
        content_ = std::move(content);
        zoomed_.reset();
        dragging_ = false;
        QWidget::show();
        repaint();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        paintChart(painter, content_, size(), zoomed_);
        // The dashed rectangle is drawn only during a drag. The zoom colour keeps red in its
        // lowest byte, then green, then blue.
        if (dragging_ && content_.zoom) {
            QColor colour(int(content_.zoom->colour & 0xFF), int((content_.zoom->colour >> 8) & 0xFF),
                int((content_.zoom->colour >> 16) & 0xFF));
            painter.setPen(QPen(colour, 1, Qt::DashLine));
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(QRect(from_, to_).normalized());
        }
    }

    void mousePressEvent(QMouseEvent* event) override
    {
        // Only a left press on a zoomable chart starts a drag. from_ and to_ start at the same
        // point, so a plain click chooses an empty rectangle.
        if (!zoomable() || event->button() != Qt::LeftButton)
            return;
        dragging_ = true;
        from_ = to_ = event->position().toPoint();
    }

    void mouseMoveEvent(QMouseEvent* event) override
    {
        if (!dragging_)
            return;
        to_ = event->position().toPoint();
        update();
    }

    void mouseReleaseEvent(QMouseEvent* event) override
    {
        if (!dragging_)
            return;
        dragging_ = false;
        to_ = event->position().toPoint();
        // The plot is laid out again at the widget's current size. The chosen rectangle is clipped
        // to it, so a zoom never reaches past the plot.
        const QRect plot = layOut(content_, size()).plot;
        const QRect chosen = QRect(from_, to_).normalized().intersected(plot);
        // A click, or a drag too small to show anything, leaves the chart as it is.
        if (chosen.width() >= 4 && chosen.height() >= 4) {
            const View shown = lineView(content_, zoomed_);
            // Maps a pixel column to the shown x range. For example, with the plot's left at 50, a
            // width of 200 and x shown from 0 to 100, x = 150 gives 0 + 100 × 100 / 200 = 50.
            const auto across = [&](int x) {
                return shown.x.min + (shown.x.max - shown.x.min) * (x - plot.left()) / double(plot.width());
            };
            // Pixel rows grow downwards, so y is measured up from the plot's bottom. With the
            // bottom at 250, a height of 200 and y from 0 to 10, y = 150 gives 10 × 100 / 200 = 5.
            const auto up = [&](int y) {
                return shown.y.min
                    + (shown.y.max - shown.y.min) * (plot.bottom() - y) / double(plot.height());
            };
            // The rectangle's bottom gives the lower y value and its top the higher one. The tick
            // settings of the view shown are kept.
            zoomed_ = View { { across(chosen.left()), across(chosen.right()), shown.x.ticks },
                { up(chosen.bottom()), up(chosen.top()), shown.y.ticks } };
        }
        update();
    }

    // Any double click returns to the whole chart, zoomed or not.
    void mouseDoubleClickEvent(QMouseEvent*) override
    {
        zoomed_.reset();
        update();
    }

private:
    bool zoomable() const { return content_.zoom && !content_.lines.empty(); }

    Content content_;
    std::optional<View> zoomed_;
    bool dragging_ = false;
    QPoint from_;
    QPoint to_;
};

} // namespace chart

PainterChart::PainterChart() = default;

PainterChart::~PainterChart()
{
    // After Qt has deleted the widget with its parent, data() is null and this delete does
    // nothing.
    delete widget_.data();
}

void PainterChart::create(QWidget* parent, const chart::Frame& frame)
{
    // A second create replaces the widget instead of leaving the earlier one inside its old
    // parent.
    delete widget_.data();
    CollectingChart::create(parent, frame);
    // Without a parent, only the base class's state is set and no widget exists, so draw does
    // nothing.
    if (!parent)
        return;
    widget_ = new chart::ChartWidget(parent);
    widget_->setObjectName(QStringLiteral("chart"));
    // The widget takes frame.shown unless it is empty, in which case it takes frame.place. It
    // stays hidden until the first draw.
    widget_->setGeometry(frame.shown.isEmpty() ? frame.place : frame.shown);
    widget_->hide();
}

void PainterChart::draw()
{
    if (widget_)
        widget_->show(content());
}

void PainterChart::reset()
{
    // The widget goes before the base class resets the content it was showing.
    delete widget_.data();
    CollectingChart::reset();
}

QWidget* PainterChart::widget() const
{
    return widget_;
}

QImage PainterChart::picture(QSize size) const
{
    // Without a frame or with a non-positive size there is nothing to draw. saveJpeg and
    // copyToClipboard return false on the null image.
    if (!content().frame || size.width() <= 0 || size.height() <= 0)
        return {};
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    chart::paintChart(painter, content(), size);
    return image;
}

bool PainterChart::saveJpeg(const QString& file, QSize size, int quality)
{
    const QImage image = picture(size);
    if (image.isNull())
        return false;
    // The format is fixed as JPEG whatever the file's extension; the quality is passed through
    // unchanged.
    QImageWriter writer(file, "jpeg");
    writer.setQuality(quality);
    return writer.write(image);
}

bool PainterChart::paintPage(QPagedPaintDevice& device, const chart::Content& content)
{
    QPainter painter;
    // False only when the painter cannot start on the device. A chart without a frame or with an
    // empty place leaves the page blank and still returns true.
    if (!painter.begin(&device))
        return false;
    const QSize size = content.frame ? content.frame->place.size() : QSize();
    if (size.isEmpty())
        return true;
    // The chart keeps its own coordinates, scaled to the page.
    painter.setViewport(placeOnPage(device, size));
    painter.setWindow(QRect(QPoint(0, 0), size));
    chart::paintChart(painter, content, size);
    return true;
}

QRect PainterChart::placeOnPage(const QPagedPaintDevice& device, QSize size)
{
    // A printer left drawing over the whole paper (as printing a report leaves it) still has
    // its margins: the chart keeps within them.
    const QPageLayout layout = device.pageLayout();
    const int resolution = device.logicalDpiY();
    // A full-page device starts at the paper's corner, so the margins are taken off the full rect.
    // Otherwise the origin is already at the margin, and the area starts at (0, 0) with the paint
    // rect's size.
    const QRect page = layout.mode() == QPageLayout::FullPageMode
        ? layout.fullRectPixels(resolution).marginsRemoved(layout.marginsPixels(resolution))
        : QRect(QPoint(0, 0), layout.paintRectPixels(resolution).size());
    const QSize fitted = size.scaled(page.size(), Qt::KeepAspectRatio);
    // For example, a 300×600 chart on a 720×1000 area at (48, 48) scales by the smaller factor
    // (1000/600 against 720/300) to 500×1000, and is moved across by (720 − 500) / 2 = 110, giving
    // (158, 48, 500, 1000).
    return QRect(page.topLeft() + QPoint((page.width() - fitted.width()) / 2, 0), fitted);
}

void PainterChart::print(QWidget* parent, PrintCompletion done)
{
    // Without a frame there is nothing to print, and the caller learns so at once through done.
    if (!content().frame) {
        done(PrintOutcome::Failed);
        return;
    }
    // Printed as it was when the user asked, whatever is made in the window meanwhile.
    PagePrinterService::current().print(
        parent, [printed = content()](QPagedPaintDevice& device) { return paintPage(device, printed); },
        std::move(done));
}

bool PainterChart::copyToClipboard()
{
    // The copy is made at the chart's own size in its window. Without a frame the size is empty,
    // picture gives null, and nothing is put on the clipboard.
    const QSize size = content().frame ? content().frame->place.size() : QSize();
    const QImage image = picture(size);
    if (image.isNull())
        return false;
    QGuiApplication::clipboard()->setImage(image);
    return true;
}

std::unique_ptr<Chart> PainterChartMaker::make()
{
    // Each call gives a new chart with no widget until create.
    return std::make_unique<PainterChart>();
}

} // namespace nidora::platform
