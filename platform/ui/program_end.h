#pragma once

#include <functional>

// The end of a program that the session orders instead of the user: SIGTERM, SIGHUP or SIGINT
// (logout, shutdown, a closed terminal) and the loss of the display connection. The program ends
// as on a normal end, but without a question and also while other programs of ours still run.
namespace platform {

// One per program, made right after the application object and before the program's start.
// A signal only writes a byte into a pipe (nothing else is safe inside a handler); the event loop
// reads it. Every modal loop is then left as cancelled, every new modal thing is answered at once
// as cancelled and shown to nobody, and once nothing waits below the main loop that loop ends;
// exec() then runs the program's end. A program that waits for another one's answer finishes
// that wait first.
//
// The display connection: when the X server goes away, Qt's xcb plugin ends the process itself
// from inside its event processing (it warns "The X11 connection broke ..." and calls exit(1));
// neither an X I/O error handler nor any signal of Qt's is reachable before that. The warning
// passes through Qt's message handler, which this class chains: there the program's end runs at
// once, on the spot, and Qt's exit follows. Nothing is unwound on that path, so the end must not
// rely on the event loop or on the program's windows being drawable.
class ProgramEnd {
public:
    // end: what the program does to end without the user: write what must outlive the run,
    // release its locks and registrations; it asks nothing and runs at most once.
    explicit ProgramEnd(std::function<void()> end);
    // The signals' previous dispositions and the previous message handler come back.
    ~ProgramEnd();
    ProgramEnd(const ProgramEnd&) = delete;
    ProgramEnd& operator=(const ProgramEnd&) = delete;

    // The program's event loop (QApplication::exec), not entered when the session ended the
    // program already during its start; then, when the session ended it, the program's end. The
    // loop's result; 0 after an end the session ordered.
    int exec();

    // The session has ordered the end: modal things are answered at once and not shown.
    static bool requested();

    // The display connection is gone: the program's end, at once (Qt ends the process after it).
    void displayLost();

private:
    void onSignal();
    void leaveModalLoops();
    void runEnd();

    std::function<void()> m_end;
    bool m_inExec = false;
    bool m_endRun = false;
};

} // namespace platform
