#pragma once

#include <QPointer>

#include <filesystem>
#include <string>

namespace platform {
class ReportListControl;
}

// A report list of the overview program whose columns can be read from a text file in the
// program folder and written back there. The column file (Windows-1252, CR LF): any lines, the
// line "COLUMNDATA_START", one line "caption;format;width" per column (format: 0 left, 1 right,
// 2 centred; width in pixels), the line "COLUMNDATA_STOP".
namespace measures::ui {

class CPersListCtrlM {
public:
    void Attach(platform::ReportListControl* list) { m_list = list; }
    platform::ReportListControl* GetList() const { return m_list; }

    // Inserts the columns the file of that name in the folder (the program folder unless given)
    // lists. False when it cannot be read; a file without the start line gives no column.
    bool LadeSpalten(const std::string& name, const std::filesystem::path& ordner = {});
    // Writes the first columns, as many as the last load inserted, to the file of the last load.
    // Nothing happens without a load or when the file cannot be written.
    void SpeichereSpalten();

    int GetSpaltenAnzahl() const { return m_nSpalten; }
    const std::filesystem::path& GetPfad() const { return m_pfad; }

private:
    QPointer<platform::ReportListControl> m_list;
    int m_nSpalten = 0;
    std::filesystem::path m_pfad;
};

} // namespace measures::ui
