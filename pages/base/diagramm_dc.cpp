#include "pages/base/diagramm_dc.h"

namespace pages::base {

namespace {

platform::Font tahoma(int escapement)
{
    return platform::Font{"Tahoma", 300, 0, escapement, 1, platform::kFwNormal};
}

} // namespace

CDiagrammDC::CDiagrammDC(platform::DeviceContext& dc, platform::Size fensterPixel)
    : m_dc(&dc),
      m_hintergrund(platform::solidBrush(platform::rgb(255, 255, 255))), m_rahmenStift{platform::PenStyle::Solid, 0,
                                                                                       platform::rgb(0, 0, 0)}
{
    dc.setMapMode(platform::MapMode::HiMetric);
    m_fenster = dc.devicePixelsToHiMetric(fensterPixel);
    m_vorherStift = dc.selectPen(m_rahmenStift);
    m_vorherPinsel = dc.selectBrush(m_hintergrund);
    dc.rectangle(0, 0, m_fenster.cx, -m_fenster.cy);

    m_schrift = tahoma(1);
    m_schriftSenkrecht = tahoma(2700);
    m_stift = platform::Pen{platform::PenStyle::Solid, 20, platform::rgb(0, 0, 0)};
    m_stiftPunkt = platform::Pen{platform::PenStyle::Dot, 1, platform::rgb(160, 160, 160)};
    // Margins: 8 mm left, 6.5 mm top, 5 mm right, 10 mm bottom. A control too small for them
    // gives an inverted rectangle; the charts are drawn into it all the same.
    m_rechteck = platform::Rect{800, -650, m_fenster.cx - 500, 1000 - m_fenster.cy};
}

CDiagrammDC::~CDiagrammDC()
{
    m_dc->selectPen(m_vorherStift);
    m_dc->selectBrush(m_vorherPinsel);
}

} // namespace pages::base
