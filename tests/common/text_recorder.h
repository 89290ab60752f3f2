#ifndef TEXT_RECORDER_H
#define TEXT_RECORDER_H

#include <QPaintDevice>
#include <QSize>
#include <QStringList>

#include <memory>

// A paint device that keeps the texts painted on it, each as the painter
// hands it to the device (a line of text a piece), and nothing else.
class text_recorder : public QPaintDevice
{
public:
    explicit text_recorder(const QSize &size);
    ~text_recorder() override;

    QPaintEngine *paintEngine() const override;
    QStringList texts() const;

protected:
    int metric(PaintDeviceMetric metric) const override;

private:
    class engine;
    std::unique_ptr<engine> m_engine;
    QSize m_size;
};

#endif // TEXT_RECORDER_H
