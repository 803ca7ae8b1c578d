#pragma once

#include <memory>
#include <string>

namespace platform {
class NamedMutex;
}

namespace common::ui {

// Keeps the main program to one running instance per user session. The program's fixed name
// serves as the name of the mutex and as the class of its main window, by which a second start
// finds the running instance and brings it to the front.
class CSingleInstance {
public:
    CSingleInstance();
    ~CSingleInstance();
    CSingleInstance(const CSingleInstance&) = delete;
    CSingleInstance& operator=(const CSingleInstance&) = delete;

    // True for the first instance, which then holds the mutex until it ends. A second start
    // brings the running instance's window (when it has one yet) to the front and gets false;
    // the caller then ends quietly. The icon is the window layer's business here.
    bool Create(int iconId);
    // The class the main window registers under.
    std::string GetName() const { return m_name; }

private:
    std::unique_ptr<platform::NamedMutex> m_mutex;
    std::string m_name;
};

} // namespace common::ui
