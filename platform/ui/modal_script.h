#pragma once

#include <deque>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// Tests only: a script of answers for everything modal. While a ModalScript lives, message boxes,
// modal dialogs, file choosers and colour choice take the next scripted answer instead of waiting
// for the user, and are recorded. Meeting one with no (or a different) scripted answer is a
// failure: it is recorded, passed to the failure handler, and answered with Cancel at once.
namespace platform {

class Dialog;

enum class ModalKind { MessageBox, Dialog, FileOpen, FileSave, Color, Print, Preview };

struct ModalRecord {
    ModalKind kind;
    std::string caption; // Windows-1252
    std::string text;    // message text, or the file filter
    unsigned type = 0;   // MB_* of a message box
    int dialogId = 0;    // template id of a dialog
    int result = 0;      // what was answered
};

class ModalScript {
public:
    ModalScript();
    ~ModalScript();
    ModalScript(const ModalScript&) = delete;
    ModalScript& operator=(const ModalScript&) = delete;

    ModalScript& answerMessageBox(int result);
    // The action runs while the message box is shown (what arrives meanwhile, e.g. a message of
    // another program) and gives the answer.
    ModalScript& answerMessageBox(std::function<int()> action);
    // The action drives the dialog after its initialisation (set values, call command(IDOK),
    // ...). When it does not end the dialog, the result is the action's return value.
    ModalScript& answerDialog(std::function<int(Dialog&)> action);
    ModalScript& answerFile(std::optional<std::filesystem::path> path);
    ModalScript& answerColor(std::optional<std::uint32_t> colorref);
    // The print dialog: print into the PDF file, or cancel (no file).
    ModalScript& answerPrint(std::optional<std::filesystem::path> pdf);
    // The print preview: its pages are drawn into the PDF file (when given) as the preview
    // window would draw them, then the preview is closed.
    ModalScript& answerPreview(std::optional<std::filesystem::path> pdf);

    const std::vector<ModalRecord>& records() const { return m_records; }
    const std::vector<std::string>& failures() const { return m_failures; }
    bool allAnswered() const { return m_answers.empty(); }
    // The system beeps heard while the script lived (a beep needs no answer).
    int beeps() const { return m_beeps; }
    void noteBeep() { ++m_beeps; }
    void setFailureHandler(std::function<void(const std::string&)> handler) { m_onFailure = std::move(handler); }

    // Used by the layer.
    static ModalScript* active();
    struct Answer {
        ModalKind kind;
        int result = 0;
        std::function<int(Dialog&)> action;
        std::optional<std::filesystem::path> path;
        std::optional<std::uint32_t> color;
        std::function<int()> messageAction;
    };
    std::optional<Answer> take(const ModalRecord& record);
    void recordResult(int result)
    {
        if (!m_records.empty())
            m_records.back().result = result;
    }

private:
    void fail(const std::string& message);

    std::deque<Answer> m_answers;
    std::vector<ModalRecord> m_records;
    std::vector<std::string> m_failures;
    std::function<void(const std::string&)> m_onFailure;
    ModalScript* m_previous = nullptr;
    int m_beeps = 0;
};

// Used by the layer: an unscripted modal in a headless run stops the program at once instead of
// waiting for nobody.
void refuseHeadlessWait(const ModalRecord& record);

} // namespace platform
