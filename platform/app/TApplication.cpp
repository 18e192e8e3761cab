#include "TApplication.h"

#include "Dialogs.h"
#include "Events.h"
#include "platform/Exceptions.h"
#include "platform/db/TADOConnection.h"

#include <QApplication>
#include <QMetaObject>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <cstdio>

TApplication* Application = nullptr;

namespace {

QString UnresolvedBindingText(const QString& path)
{
    return QStringLiteral("Collegamento non risolto al termine dell'avvio: %1").arg(path);
}

}   // namespace

TApplication::TApplication() = default;

TApplication::~TApplication()
{
    // Last created first; each global reference is cleared once its module is gone.
    std::vector<Entry> entries;
    entries.swap(entries_);
    mainForm_ = nullptr;
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
        QPointer<QObject> module(it->module);
        if (module) {
            disconnect(module, nullptr, this, nullptr);
            TTearDownScope scope;
            delete module.data();
        }
        if (it->clearReference)
            it->clearReference();
    }
    if (busyCursor_)
        QApplication::restoreOverrideCursor();
    if (Application == this)
        Application = nullptr;
}

void TApplication::Adopt(QObject* module, std::function<void()> clearReference)
{
    if (!module)
        return;
    entries_.push_back({module, std::move(clearReference)});
    for (TADOConnection* connection : module->findChildren<TADOConnection*>()) {
        connection->OnLockWait = [application = QPointer<TApplication>(this)](TADOConnection*) {
            if (application)
                application->LockWaiting();
        };
    }
    // A module deleted by someone else leaves the list and its reference at once.
    connect(module, &QObject::destroyed, this, [this, module] { Forget(module); });
    ResolveBindings();
}

void TApplication::LockWaiting()
{
    // The busy cursor from the first moment of the wait until the window thread is
    // back in an event loop.
    if (!busyCursor_) {
        busyCursor_ = true;
        QApplication::setOverrideCursor(Qt::WaitCursor);
    }
    // During start-up nothing of the program runs yet but the splash: it keeps
    // being painted (and fading in) while the connection waits.
    if (!creationComplete_ && !inLockWait_) {
        inLockWait_ = true;
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        inLockWait_ = false;
    }
    if (!busyCursorEnd_) {
        busyCursorEnd_ = true;
        QTimer::singleShot(0, this, [this] { EndBusyCursor(); });
    }
}

void TApplication::EndBusyCursor()
{
    busyCursorEnd_ = false;
    // Inside the start-up wait's own event processing: the next moment of the wait
    // asks again.
    if (inLockWait_ || !busyCursor_)
        return;
    busyCursor_ = false;
    QApplication::restoreOverrideCursor();
}

void TApplication::Release(QObject* module)
{
    if (!module)
        return;
    // Only the watch on its destruction connects a listed module to the application.
    disconnect(module, nullptr, this, nullptr);
    Forget(module);
}

void TApplication::Forget(QObject* module)
{
    auto it = std::find_if(entries_.begin(), entries_.end(), [module](const Entry& e) { return e.module == module; });
    if (it == entries_.end())
        return;
    auto clear = std::move(it->clearReference);
    entries_.erase(it);
    if (mainForm_ == module)
        mainForm_ = nullptr;
    if (clear)
        clear();
}

const std::vector<QObject*>& TApplication::Modules() const
{
    modules_.clear();
    for (const Entry& entry : entries_)
        modules_.push_back(entry.module);
    return modules_;
}

QObject* TApplication::FindModule(const QString& name) const
{
    for (const Entry& entry : entries_) {
        if (entry.module->objectName().compare(name, Qt::CaseInsensitive) == 0)
            return entry.module;
    }
    return nullptr;
}

void TApplication::BindReference(const QString& path, std::function<void(QObject*)> setter)
{
    pending_.push_back({path, std::move(setter)});
    ResolveBindings();
}

void TApplication::ResolveBindings()
{
    // Setters may bind further references: work on a copy and keep what stays open.
    std::vector<Pending> open;
    std::vector<std::pair<std::function<void(QObject*)>, QObject*>> ready;
    std::vector<Pending> pending;
    pending.swap(pending_);
    for (Pending& item : pending) {
        const qsizetype dot = item.path.indexOf(u'.');
        const QString moduleName = dot < 0 ? item.path : item.path.left(dot);
        const QString componentName = dot < 0 ? QString() : item.path.mid(dot + 1);
        QObject* module = FindModule(moduleName);
        QObject* target = nullptr;
        if (module && componentName.isEmpty()) {
            target = module;
        } else if (module) {
            for (QObject* child : module->findChildren<QObject*>()) {
                if (child->objectName().compare(componentName, Qt::CaseInsensitive) == 0) {
                    target = child;
                    break;
                }
            }
        }
        if (target)
            ready.emplace_back(std::move(item.setter), target);
        else
            open.push_back(std::move(item));
    }
    // Entries added while we were busy stay in pending_.
    for (Pending& item : open)
        pending_.push_back(std::move(item));
    for (auto& [setter, target] : ready)
        setter(target);
}

void TApplication::CreationDone()
{
    creationComplete_ = true;
    const QStringList unresolved = UnresolvedBindings();
    if (unresolved.isEmpty())
        return;
#ifdef NDEBUG
    for (const QString& path : unresolved)
        std::fprintf(stderr, "%s\n", qPrintable(UnresolvedBindingText(path)));
#else
    QStringList lines;
    for (const QString& path : unresolved)
        lines << UnresolvedBindingText(path);
    HandleException(Exception(lines.join(u'\n')));
#endif
}

QStringList TApplication::UnresolvedBindings() const
{
    QStringList paths;
    for (const Pending& item : pending_) {
        if (!paths.contains(item.path))
            paths << item.path;
    }
    return paths;
}

void TApplication::RunCreateHandler(QObject* module)
{
    QPointer<QObject> guard(module);
    InvokeHandler([module] {
        if (module->metaObject()->indexOfMethod("DoCreate()") >= 0)
            QMetaObject::invokeMethod(module, "DoCreate", Qt::DirectConnection);
    });
    if (!guard)
        return;
    ResolveBindings();
    if (guard->isWidgetType() && !mainForm_)
        mainForm_ = static_cast<QWidget*>(guard.data());
}

void TApplication::Run()
{
    if (terminated_ || !mainForm_)
        return;
    // Only Terminate ends the loop: hiding or closing windows does not.
    QApplication::setQuitOnLastWindowClosed(false);
    InvokeHandler([this] { mainForm_->show(); });
    QApplication::exec();
}

void TApplication::Terminate()
{
    terminated_ = true;
    // Queued: the loop ends once the current handler has returned, nested loops included.
    QMetaObject::invokeMethod(
        this, [] { QCoreApplication::exit(0); }, Qt::QueuedConnection);
}

void TApplication::HandleException(const std::exception& error)
{
    if (dynamic_cast<const EAbort*>(&error))
        return;
    const auto* own = dynamic_cast<const Exception*>(&error);
    const QString message = own ? own->Message() : QString::fromUtf8(error.what());
    MessageRequest request;
    request.title = Title;
    request.text = ErrorBoxText(message);
    request.type = TMsgDlgType::mtError;
    request.buttons = mbOK;
    request.defaultButton = mbOK;
    try {
        DialogService().Message(request);
    } catch (...) {
        std::fprintf(stderr, "%s\n", qPrintable(request.text));
    }
}

QString TApplication::ErrorBoxText(const QString& message)
{
    if (!message.isEmpty() && message.back() > QChar(u'.'))
        return message + u'.';
    return message;
}
