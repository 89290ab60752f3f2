/*
 * Collects the texts a QPainter draws, so a test can paint onto this device and read them back in
 * paint order. The nested engine accepts every call, keeps only drawTextItem's text and discards
 * all other drawing. metric reports the given size at a fixed 96 dpi, which the painter's layout
 * uses.
 */
#include "common/text_recorder.h"

#include <QPaintEngine>

class text_recorder::engine : public QPaintEngine
{
public:
    // With every feature claimed, QPainter passes its calls to this engine as they are rather than
    // emulating them through other draw calls.
    engine() : QPaintEngine(QPaintEngine::AllFeatures) {}

    bool begin(QPaintDevice *) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState &) override {}
    Type type() const override { return QPaintEngine::User; }

    void drawTextItem(const QPointF &, const QTextItem &item) override { texts << item.text(); }

    void drawPixmap(const QRectF &, const QPixmap &, const QRectF &) override {}
    void drawImage(const QRectF &, const QImage &, const QRectF &, Qt::ImageConversionFlags) override {}
    void drawTiledPixmap(const QRectF &, const QPixmap &, const QPointF &) override {}
    void drawPath(const QPainterPath &) override {}
    void drawPolygon(const QPointF *, int, PolygonDrawMode) override {}
    void drawPolygon(const QPoint *, int, PolygonDrawMode) override {}
    void drawRects(const QRectF *, int) override {}
    void drawRects(const QRect *, int) override {}
    void drawLines(const QLineF *, int) override {}
    void drawLines(const QLine *, int) override {}
    void drawEllipse(const QRectF &) override {}
    void drawEllipse(const QRect &) override {}
    void drawPoints(const QPointF *, int) override {}
    void drawPoints(const QPoint *, int) override {}

    QStringList texts;
};

text_recorder::text_recorder(const QSize &size) : m_engine(std::make_unique<engine>()), m_size(size) {}

text_recorder::~text_recorder() = default;

QPaintEngine *text_recorder::paintEngine() const
{
    return m_engine.get();
}

QStringList text_recorder::texts() const
{
    return m_engine->texts;
}

int text_recorder::metric(PaintDeviceMetric metric) const
{
    switch (metric) {
    case PdmWidth:
        return m_size.width();
    case PdmHeight:
        return m_size.height();
    case PdmWidthMM:
        // Millimetres at the 96 dpi given below: 25.4 mm per 96 pixels, scaled by ten to stay in
        // integers, so 960 pixels give 254 mm.
        return m_size.width() * 254 / 960;
    case PdmHeightMM:
        return m_size.height() * 254 / 960;
    case PdmNumColors:
        return INT_MAX;
    case PdmDepth:
        return 32;
    case PdmDpiX:
    case PdmDpiY:
    case PdmPhysicalDpiX:
    case PdmPhysicalDpiY:
        return 96;
    case PdmDevicePixelRatio:
        return 1;
    case PdmDevicePixelRatioScaled:
        // The scaled ratio is the ratio times devicePixelRatioFScale, so with a ratio of 1 it is
        // the scale itself.
        return int(devicePixelRatioFScale());
    }
    return 0;
}
