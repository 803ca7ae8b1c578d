#include "measures/ui/pers_list_ctrl_m.h"

#include "common/text_helpers.h"
#include "platform/core/files.h"
#include "platform/core/system.h"
#include "platform/ui/controls.h"

namespace measures::ui {

namespace {

constexpr const char* kStart = "COLUMNDATA_START";
constexpr const char* kStop = "COLUMNDATA_STOP";

} // namespace

bool CPersListCtrlM::LadeSpalten(const std::string& name, const std::filesystem::path& ordner)
{
    m_pfad = (ordner.empty() ? platform::programFolder() : ordner) / name;
    const auto zeilen = platform::readTextLines(m_pfad);
    if (!zeilen)
        return false;
    m_nSpalten = 0;
    bool drin = false;
    for (const std::string& zeile : zeilen.value()) {
        if (!drin) {
            drin = zeile == kStart;
            continue;
        }
        if (zeile == kStop)
            break;
        if (!m_list)
            continue;
        const int format = common::leadingInt(common::GetToken(zeile, ';', 1));
        const int breite = common::leadingInt(common::GetToken(zeile, ';', 2));
        m_list->insertColumn(m_nSpalten, common::GetToken(zeile, ';', 0), breite, format & 3);
        ++m_nSpalten;
    }
    return true;
}

void CPersListCtrlM::SpeichereSpalten()
{
    if (m_pfad.empty() || !m_list)
        return;
    std::string text = std::string(kStart) + "\n";
    for (int i = 0; i < m_nSpalten && i < m_list->columnCount(); ++i)
        text += m_list->getColumnCaption(i).substr(0, 255) + ";" + std::to_string(m_list->getColumnAlign(i) & 3) + ";" +
                std::to_string(m_list->getColumnWidth(i)) + "\n";
    text += std::string(kStop) + "\n";
    (void)platform::writeTextFile(m_pfad, text); // the layout is a convenience; a failed write keeps the old one
}

} // namespace measures::ui
