#include "testobjects/renderer_seam.h"

#include "testobjects/druck_raster.h"

#include <utility>

namespace testobjects {

namespace {

ProtokollRendererFactory& installedFactory()
{
    static ProtokollRendererFactory factory;
    return factory;
}

} // namespace

ProtokollRendererFactory setProtokollRendererFactory(ProtokollRendererFactory factory)
{
    return std::exchange(installedFactory(), std::move(factory));
}

std::unique_ptr<ProtokollRenderer> createProtokollRenderer()
{
    if (const ProtokollRendererFactory& factory = installedFactory()) {
        if (std::unique_ptr<ProtokollRenderer> renderer = factory()) {
            return renderer;
        }
    }
    return std::make_unique<RahmenRenderer>();
}

void RahmenRenderer::DrawSeite(platform::DeviceContext* dc, platform::Rect rect, int druckCode, Texte& texte,
                               const std::string& kopf, const std::string& fusstext, const std::string& titel)
{
    DrawSeitenrahmen(dc, rect, druckCode, texte, kopf, fusstext);
}

void RahmenRenderer::DrawSeitenrahmen(platform::DeviceContext* dc, platform::Rect rect, int druckCode, Texte& texte,
                                      const std::string& kopf, const std::string& fusstext)
{
    dc->setBkMode(platform::BkMode::Transparent);
    CDruckRaster raster;
    raster.InitSeite();
    raster.SetDC(dc);
    const platform::Pen vorher = dc->selectPen(platform::Pen{platform::PenStyle::Solid, 20, platform::rgb(0, 0, 0)});
    raster.DrawRechteck(0, 0, kSeitenRasterSpalten, kSeitenRasterZeilen);
    dc->selectPen(vorher);
}

} // namespace testobjects
