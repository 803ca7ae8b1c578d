/*
 * Copies the programs side by side into m_prog, then has the demo program fill that folder.
 */
#include "common/testsupport/ui/programm_ordner.h"

#include <QProcess>
#include <QString>

namespace testsupport {

void ProgrammOrdnerTest::legeProgrammOrdnerAn(std::initializer_list<fs::path> programme, const fs::path& demo)
{
    fs::create_directories(m_prog);
    for (const fs::path& programm : programme)
        fs::copy_file(programm, m_prog / programm.filename());
    QProcess lauf;
    lauf.start(QString::fromStdString(demo.string()), {QString::fromStdString(m_prog.string())});
    // ASSERT leaves only this function; the calling test goes on unless it checks HasFatalFailure.
    ASSERT_TRUE(lauf.waitForFinished(20000));
    ASSERT_EQ(lauf.exitCode(), 0) << lauf.readAllStandardError().toStdString();
}

} // namespace testsupport
