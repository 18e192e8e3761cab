#pragma once
// The application object: title, the modules it owns in creation order,
// the message loop and the default error box.

#include <QObject>
#include <QString>
#include <QStringList>
#include <exception>
#include <functional>
#include <vector>

class QWidget;

class TApplication : public QObject {
    Q_OBJECT
public:
    TApplication();
    ~TApplication() override;   // destroys the modules, last created first

    QString Title;

    // Creates a module: allocates it, sets the global reference, adds it to the
    // module list, binds pending name references, runs its creation handler (an
    // error there goes to the error box and creation goes on), and makes the
    // first window whose creation completes the main window.
    template <class T>
    void CreateForm(T*& reference)
    {
        T* module = new T();
        reference = module;
        Adopt(module, [&reference, module] {
            if (reference == module)
                reference = nullptr;
        });
        RunCreateHandler(module);
    }

    // Adds a module created elsewhere (the splash) to the list.
    void Adopt(QObject* module, std::function<void()> clearReference);
    // Removes a module released before shutdown.
    void Release(QObject* module);

    QWidget* MainForm() const { return mainForm_; }
    const std::vector<QObject*>& Modules() const;
    QObject* FindModule(const QString& name) const;

    // Binds "Module.Component" to a setter as soon as both exist.
    void BindReference(const QString& path, std::function<void(QObject*)> setter);

    // The end of start-up: the main routine calls CreationDone once every window
    // and data module exists; the splash hands over to the main window only after.
    // A name binding still open then names nothing that start-up creates: each is
    // reported once, as a start-up error in the error box in a development build
    // and as a line on standard error in a release build (NDEBUG).
    void CreationDone();
    bool CreationComplete() const { return creationComplete_; }
    // The "Module.Component" paths bound so far that name nothing yet.
    QStringList UnresolvedBindings() const;

    // Nesting depth of windows and data modules being destroyed (see TTearDownScope).
    void BeginTearDown() { ++tearDown_; }
    void EndTearDown() { --tearDown_; }
    bool TearingDown() const { return tearDown_ > 0; }

    void Run();         // shows the main window and runs the loop until Terminate
    void Terminate();   // the loop ends after the current handler returns
    bool Terminated() const { return terminated_; }

    // The default error handler: the error box (title = Title, error icon, OK).
    void HandleException(const std::exception& error);
    // The box's text: the message with a full stop added when its last character
    // has a higher code than '.'.
    static QString ErrorBoxText(const QString& message);

    // A statement of a module's connection waits for another program's lock:
    // the busy cursor until the wait is over, and the splash painted during start-up.
    void LockWaiting();

private:
    void EndBusyCursor();
    void RunCreateHandler(QObject* module);
    void ResolveBindings();
    // Takes a module out of the list and clears its global reference.
    void Forget(QObject* module);

    struct Entry {
        QObject* module;
        std::function<void()> clearReference;
    };
    struct Pending {
        QString path;
        std::function<void(QObject*)> setter;
    };
    std::vector<Entry> entries_;
    mutable std::vector<QObject*> modules_;
    std::vector<Pending> pending_;
    QWidget* mainForm_ = nullptr;
    bool terminated_ = false;
    bool creationComplete_ = false;
    int tearDown_ = 0;
    bool busyCursor_ = false;
    bool inLockWait_ = false;
    bool busyCursorEnd_ = false;
};

extern TApplication* Application;
