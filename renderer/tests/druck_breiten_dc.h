#pragma once

#include "platform/draw/recording_dc.h"
#include "platform/paint/painter_dc.h"

#include <QImage>
#include <QPainter>

#include <string_view>

namespace renderer::testing {

// A recorder that lays texts out with the widths of the printed fonts (the application's
// Tahoma), as on a PDF page, in 0.01 mm.
class DruckBreitenDC : public platform::RecordingDC {
public:
    DruckBreitenDC() : m_bild(bild()), m_painter(&m_bild), m_mass(m_painter)
    {
        m_mass.setMapMode(platform::MapMode::HiMetric);
        setMapMode(platform::MapMode::HiMetric);
    }
    int breite(const platform::Font& font, std::string_view text) { return static_cast<int>(measureText(font, text)); }

protected:
    double measureText(const platform::Font& font, std::string_view text) override
    {
        m_mass.selectFont(font);
        return m_mass.textExtent(text).cx;
    }

private:
    static QImage bild()
    {
        QImage b(100, 100, QImage::Format_RGB32);
        b.setDotsPerMeterX(11811); // 300 dpi
        b.setDotsPerMeterY(11811);
        return b;
    }
    QImage m_bild;
    QPainter m_painter;
    platform::PainterDC m_mass;
};

} // namespace renderer::testing
