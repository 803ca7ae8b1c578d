#include "platform/ui/modal.h"

#include "platform/core/cp1252.h"
#include "platform/core/cp1252_literal.h"
#include "platform/resources/win_constants.h"
#include "platform/ui/modal_script.h"
#include "platform/ui/program_end.h"
#include "platform/ui/services.h"
#include "platform/ui/text.h"

#include <QColorDialog>
#include <QFileDialog>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace platform {

namespace {

ModalScript* g_script = nullptr;
std::string g_applicationTitle;

const char* kindName(ModalKind kind)
{
    switch (kind) {
    case ModalKind::MessageBox:
        return "message box";
    case ModalKind::Dialog:
        return "dialog";
    case ModalKind::FileOpen:
        return "file open dialog";
    case ModalKind::FileSave:
        return "file save dialog";
    case ModalKind::Color:
        return "colour choice";
    case ModalKind::Print:
        return "print dialog";
    case ModalKind::Preview:
        return "print preview";
    }
    return "modal";
}

// Windows' filter "Name|*.a;*.b|...||" becomes Qt's "Name (*.a *.b);;...".
QString qtFilter(std::string_view filter)
{
    QStringList parts = toQt(filter).split(QLatin1Char('|'));
    QStringList result;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        if (parts[i].isEmpty())
            break;
        QString patterns = parts[i + 1];
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        QString name = parts[i];
        if (!name.contains(QLatin1Char('(')))
            name += QStringLiteral(" (") + patterns + QLatin1Char(')');
        else
            name = name.section(QLatin1Char('('), 0, 0).trimmed() + QStringLiteral(" (") + patterns + QLatin1Char(')');
        result << name;
    }
    return result.join(QStringLiteral(";;"));
}

// The name the user chose, as the dialog returns it (a scripted answer stands for it).
std::optional<std::filesystem::path> chooseFile(QWidget* parent, std::string_view title, std::string_view filter,
                                                const std::filesystem::path& initial, bool save)
{
    if (ProgramEnd::requested())
        return std::nullopt;
    ModalRecord record{save ? ModalKind::FileSave : ModalKind::FileOpen, std::string(title), std::string(filter)};
    if (ModalScript* script = ModalScript::active()) {
        const auto answer = script->take(record);
        script->recordResult(answer && answer->path ? IDOK : IDCANCEL);
        return answer ? answer->path : std::nullopt;
    }
    refuseHeadlessWait(record);
    const QString start = QString::fromStdString(initial.string());
    const QString chosen = save ? QFileDialog::getSaveFileName(parent, toQt(title), start, qtFilter(filter))
                                : QFileDialog::getOpenFileName(parent, toQt(title), start, qtFilter(filter));
    if (chosen.isEmpty())
        return std::nullopt;
    return std::filesystem::path(chosen.toStdString());
}

std::optional<std::filesystem::path> fileDialog(QWidget* parent, std::string_view title, std::string_view filter,
                                                const std::filesystem::path& initial, bool save,
                                                std::string_view defaultExtension)
{
    for (;;) {
        std::optional<std::filesystem::path> path = chooseFile(parent, title, filter, initial, save);
        if (!path || !save || defaultExtension.empty() || path->has_extension())
            return path;
        *path += "." + std::string(defaultExtension);
        // The dialog asked before overwriting the name as typed, not the name with the default
        // extension: an existing file of that name is asked about here; "Nein" goes back to the
        // dialog, as the platform's own question does.
        std::error_code ec;
        if (!std::filesystem::exists(*path, ec))
            return path;
        if (messageBox(parent,
                       nativeToCp1252(path->string()) + cp1252<" ist bereits vorhanden.\nMöchten Sie sie ersetzen?">,
                       cp1252<"Speichern unter bestätigen">, MB_YESNO | MB_ICONEXCLAMATION) == IDYES)
            return path;
    }
}

} // namespace

// A headless run has nobody to answer: stop at once instead of hanging.
void refuseHeadlessWait(const ModalRecord& record)
{
    if (QGuiApplication::platformName() != QLatin1String("offscreen"))
        return;
    std::fprintf(stderr, "unscripted %s in a headless run: \"%s\" %s\n", kindName(record.kind), record.caption.c_str(),
                 record.text.c_str());
    std::abort();
}

ModalScript::ModalScript() : m_previous(g_script)
{
    g_script = this;
}

ModalScript::~ModalScript()
{
    g_script = m_previous;
}

ModalScript* ModalScript::active()
{
    return g_script;
}

ModalScript& ModalScript::answerMessageBox(int result)
{
    m_answers.push_back({ModalKind::MessageBox, result, {}, {}, {}, {}});
    return *this;
}

ModalScript& ModalScript::answerMessageBox(std::function<int()> action)
{
    m_answers.push_back({ModalKind::MessageBox, 0, {}, {}, {}, std::move(action)});
    return *this;
}

ModalScript& ModalScript::answerDialog(std::function<int(Dialog&)> action)
{
    m_answers.push_back({ModalKind::Dialog, 0, std::move(action), {}, {}, {}});
    return *this;
}

ModalScript& ModalScript::answerFile(std::optional<std::filesystem::path> path)
{
    m_answers.push_back({ModalKind::FileOpen, 0, {}, std::move(path), {}, {}});
    return *this;
}

ModalScript& ModalScript::answerColor(std::optional<std::uint32_t> colorref)
{
    m_answers.push_back({ModalKind::Color, 0, {}, {}, colorref, {}});
    return *this;
}

ModalScript& ModalScript::answerPrint(std::optional<std::filesystem::path> pdf)
{
    m_answers.push_back({ModalKind::Print, 0, {}, std::move(pdf), {}, {}});
    return *this;
}

ModalScript& ModalScript::answerPreview(std::optional<std::filesystem::path> pdf)
{
    m_answers.push_back({ModalKind::Preview, 0, {}, std::move(pdf), {}, {}});
    return *this;
}

std::optional<ModalScript::Answer> ModalScript::take(const ModalRecord& record)
{
    m_records.push_back(record);
    const std::string what = std::string(kindName(record.kind)) + " \"" + record.caption + "\" \"" + record.text + "\"";
    if (m_answers.empty()) {
        fail("unscripted " + what);
        return std::nullopt;
    }
    const ModalKind wanted = m_answers.front().kind;
    const bool fileKind = record.kind == ModalKind::FileOpen || record.kind == ModalKind::FileSave;
    if (wanted != record.kind && !(fileKind && wanted == ModalKind::FileOpen)) {
        fail("scripted a " + std::string(kindName(wanted)) + " but met " + what);
        return std::nullopt;
    }
    Answer a = std::move(m_answers.front());
    m_answers.pop_front();
    return a;
}

void ModalScript::fail(const std::string& message)
{
    m_failures.push_back(message);
    if (m_onFailure)
        m_onFailure(message);
}

void setApplicationTitle(std::string_view title)
{
    g_applicationTitle = title;
}

int messageBox(std::string_view text, unsigned type)
{
    return messageBox(nullptr, text, g_applicationTitle, type);
}

int messageBox(QWidget* parent, std::string_view text, std::string_view caption, unsigned type)
{
    const unsigned buttons = type & MB_TYPEMASK;
    const int cancelResult = buttons == MB_YESNO ? IDNO : (buttons == MB_OK ? IDOK : IDCANCEL);
    // The session ends the program: nobody is there to answer.
    if (ProgramEnd::requested())
        return cancelResult;
    ModalRecord record{ModalKind::MessageBox, std::string(caption), std::string(text), type};
    if (ModalScript* script = ModalScript::active()) {
        const auto answer = script->take(record);
        const int result = answer ? (answer->messageAction ? answer->messageAction() : answer->result) : cancelResult;
        script->recordResult(result);
        return result;
    }
    refuseHeadlessWait(record);

    QMessageBox box(parent);
    placeOverActiveWindow(&box);
    box.setWindowTitle(toQt(caption));
    box.setText(toQt(text));
    switch (type & MB_ICONMASK) {
    case MB_ICONERROR:
        box.setIcon(QMessageBox::Critical);
        break;
    case MB_ICONQUESTION:
        box.setIcon(QMessageBox::Question);
        break;
    case MB_ICONEXCLAMATION:
        box.setIcon(QMessageBox::Warning);
        break;
    case MB_ICONINFORMATION:
        box.setIcon(QMessageBox::Information);
        break;
    default:
        box.setIcon(QMessageBox::NoIcon);
        break;
    }
    struct Choice {
        const char* text;
        QMessageBox::ButtonRole role;
        int result;
    };
    std::vector<Choice> choices;
    switch (buttons) {
    case MB_OKCANCEL:
        choices = {{"OK", QMessageBox::AcceptRole, IDOK}, {"Abbrechen", QMessageBox::RejectRole, IDCANCEL}};
        break;
    case MB_YESNO:
        choices = {{"&Ja", QMessageBox::YesRole, IDYES}, {"&Nein", QMessageBox::NoRole, IDNO}};
        break;
    case MB_YESNOCANCEL:
        choices = {{"&Ja", QMessageBox::YesRole, IDYES},
                   {"&Nein", QMessageBox::NoRole, IDNO},
                   {"Abbrechen", QMessageBox::RejectRole, IDCANCEL}};
        break;
    default:
        choices = {{"OK", QMessageBox::AcceptRole, IDOK}};
        break;
    }
    std::vector<QPushButton*> pushButtons;
    for (const auto& c : choices)
        pushButtons.push_back(box.addButton(QString::fromUtf8(c.text), c.role));
    std::size_t defaultIndex = (type & MB_DEFBUTTON3) ? 2 : (type & MB_DEFBUTTON2) ? 1 : 0;
    box.setDefaultButton(pushButtons[std::min(defaultIndex, pushButtons.size() - 1)]);
    // Escape answers Cancel where there is one; a Yes/No box cannot be escaped, as on Windows.
    if (buttons != MB_YESNO)
        box.setEscapeButton(pushButtons.back());
    box.exec();
    for (std::size_t i = 0; i < pushButtons.size(); ++i)
        if (box.clickedButton() == pushButtons[i])
            return choices[i].result;
    return cancelResult;
}

std::optional<std::filesystem::path> fileOpenDialog(QWidget* parent, std::string_view title, std::string_view filter,
                                                    const std::filesystem::path& initial)
{
    return fileDialog(parent, title, filter, initial, false, {});
}

std::optional<std::filesystem::path> fileSaveDialog(QWidget* parent, std::string_view title, std::string_view filter,
                                                    const std::filesystem::path& initial,
                                                    std::string_view defaultExtension)
{
    return fileDialog(parent, title, filter, initial, true, defaultExtension);
}

namespace {

QColor colorOf(std::uint32_t colorref)
{
    return QColor(colorref & 0xFF, (colorref >> 8) & 0xFF, (colorref >> 16) & 0xFF);
}

std::uint32_t colorRefOf(const QColor& c)
{
    return static_cast<std::uint32_t>(c.red()) | (static_cast<std::uint32_t>(c.green()) << 8) |
           (static_cast<std::uint32_t>(c.blue()) << 16);
}

} // namespace

std::optional<std::uint32_t> chooseColor(QWidget* parent, std::uint32_t initial)
{
    if (ProgramEnd::requested())
        return std::nullopt;
    ModalRecord record{ModalKind::Color, {}, {}};
    if (ModalScript* script = ModalScript::active()) {
        const auto answer = script->take(record);
        script->recordResult(answer && answer->color ? IDOK : IDCANCEL);
        return answer ? answer->color : std::nullopt;
    }
    refuseHeadlessWait(record);
    const QColor c = QColorDialog::getColor(colorOf(initial), parent);
    if (!c.isValid())
        return std::nullopt;
    return colorRefOf(c);
}

std::optional<std::uint32_t> chooseColor(QWidget* parent, std::uint32_t initial,
                                         std::array<std::uint32_t, 16>& customColors)
{
    // The dialog's custom colours are one table of the process: the caller's table is put into
    // it for this choice and read back afterwards.
    const int n = std::min(QColorDialog::customCount(), static_cast<int>(customColors.size()));
    for (int i = 0; i < n; ++i)
        QColorDialog::setCustomColor(i, colorOf(customColors[static_cast<std::size_t>(i)]));
    const auto farbe = chooseColor(parent, initial);
    for (int i = 0; i < n; ++i)
        customColors[static_cast<std::size_t>(i)] = colorRefOf(QColorDialog::customColor(i));
    return farbe;
}

} // namespace platform
