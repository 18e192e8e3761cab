#pragma once
// A non-visual module that owns components (queries, data sources, commands)
// as Qt children, in creation order.

#include "platform/Exceptions.h"

#include <QObject>
#include <functional>

class TDataModule : public QObject {
    Q_OBJECT
public:
    explicit TDataModule(QObject* owner = nullptr);
    // No handler of the program runs while the module's components are destroyed.
    ~TDataModule() override;

    // Creation handler, run by TApplication::CreateForm once the global
    // reference is set and the layout is built.
    std::function<void(QObject* sender)> OnCreate;
    // Runs OnCreate (if any) through InvokeHandler; TApplication reaches it by name.
    Q_INVOKABLE void DoCreate();

    // Components in creation order (direct children).
    QObjectList Components() const { return children(); }
    QObject* FindComponent(const QString& name) const;
};

// The data module that a global refers to, for code that cannot go on without it: raises
// "Il modulo dati <which> non esiste" when the module has not been created (or is gone).
// which completes the sentence: "delle sessioni", "del reportage".
template <class Module>
Module& ExistingModule(Module* module, const char* which)
{
    if (!module)
        throw Exception(QStringLiteral("Il modulo dati %1 non esiste").arg(QLatin1String(which)));
    return *module;
}
