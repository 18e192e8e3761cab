#include "BenchSupport.h"

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QRadialGradient>
#include <algorithm>
#include <stdexcept>

namespace bench {

double Median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

void WriteCameraJpeg(const QString& path, int index)
{
    QImage image(4000, 3000, QImage::Format_RGB32);
    {
        QPainter painter(&image);
        QRadialGradient light(QPointF(1000 + 200 * index, 900), 3200);
        light.setColorAt(0, QColor::fromHsv((index * 53) % 360, 90, 240));
        light.setColorAt(1, QColor::fromHsv((index * 53 + 150) % 360, 180, 50));
        painter.fillRect(image.rect(), light);
        painter.setPen(Qt::NoPen);
        for (int i = 0; i < 6; ++i) {
            painter.setBrush(QColor::fromHsv((index * 31 + i * 47) % 360, 150, 120 + 20 * i));
            painter.drawEllipse(QPoint(500 + i * 600, 1500 + ((i * index) % 5) * 150), 700 - i * 60, 420);
        }
    }
    quint32 noise = 2463534242u + index;
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            noise ^= noise << 13;
            noise ^= noise >> 17;
            noise ^= noise << 5;
            const int n = int(noise % 25) - 12;
            const QRgb p = line[x];
            line[x] = qRgb(std::clamp(qRed(p) + n, 0, 255), std::clamp(qGreen(p) + n, 0, 255),
                           std::clamp(qBlue(p) + n, 0, 255));
        }
    }
    if (!image.save(path, "JPEG", 90))
        throw std::runtime_error("impossibile scrivere la foto di prova");
}

}  // namespace bench
